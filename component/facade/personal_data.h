#pragma once

#include "component/facade/site_roots.h"
#include "component/typelib/types.h"

#include <memory>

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

    // Where they may go. The facade's record shares the facade's table; one that a host makes by itself
    // trusts the two sites of the build alone.
    std::shared_ptr<const TrustedSites> trustedSites = std::make_shared<TrustedSites>();
};

} // namespace zq::wagerlink
