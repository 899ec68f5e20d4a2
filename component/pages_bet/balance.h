#pragma once

#include "component/typelib/types.h"

namespace zq::wagerlink {

class clsBalance : public Object {
    ZQ_AUTOMATION_CLASS(clsBalance)

public:
    static constexpr std::int32_t notRead = -1;

    std::int32_t Balance = notRead;
    std::int32_t BetMoneyDay = notRead;
    std::int32_t PayBackMoneyDay = notRead;
    std::int32_t BetMoneyLimit = notRead;
    std::int32_t BetCntLimit = notRead;
    std::int32_t BetMoneyTotal = notRead;
    std::int32_t PayBackMoneyTotal = notRead;
    QString GetTime; // the host's to use

    // Takes one row of the balance page; an unknown label is passed over. Fails with error 13 or 6.
    void readRow(QStringView label, const QString& text);
};

} // namespace zq::wagerlink
