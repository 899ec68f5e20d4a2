#pragma once

#include "component/typelib/types.h"

namespace zq::wagerlink {

// One bet of a receipt: the site's coded record, and what it says.
class clsBetData : public Object {
    ZQ_AUTOMATION_CLASS(clsBetData)

public:
    QString strHit;
    QString strJou;
    QString strYoubi;
    QString strRaceNo;
    QString strSikiBetsu;
    QString strKaime;

    // Never fails: decoding stops at the first field that cannot be read, and later texts stay as they were.
    void setBetData(const QString& record);

private:
    bool analyzeBetData();

    QString m_BetData;
};

} // namespace zq::wagerlink
