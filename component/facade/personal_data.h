#pragma once

#include "component/typelib/types.h"

namespace zq::wagerlink {

// The user's credentials. They leave this record only as the values of form fields.
class clsPersonalData : public Object {
    ZQ_AUTOMATION_CLASS(clsPersonalData)

public:
    QString INET_ID;
    QString PAT_MEMBER_NO;
    QString PASS_NO;
    QString P_ARS_NO_ID;

    // True when all four are given.
    bool check() const;
};

} // namespace zq::wagerlink
