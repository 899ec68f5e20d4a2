#pragma once

#include "component/typelib/types.h"

namespace zq::wagerlink {

// The receipt for one accepted purchase.
class clsBetNo : public Object {
    ZQ_AUTOMATION_CLASS(clsBetNo)

public:
    QString BetNo;
    QString BetTime;
    std::int32_t BetNum = 0;
    Ref<Collection> BetDatas = make<Collection>();
    std::int32_t BetMoney = 0;
    std::int32_t PayBackMoney = 0;

    void newBetDatas() { BetDatas = make<Collection>(); }

    // A cell of the receipt list holds number and time, each as wide as half of the list's heading.
    void readListCell(const QString& cell, qsizetype headingLength);
    // Takes number and time, or the amounts, from a block of the contents page that shows them.
    void readHeaderBlock(const QString& text);

    static bool holdsBets(const QString& script);
    // False when the script counts or lists none.
    bool readBets(const QString& script);
};

} // namespace zq::wagerlink
