#pragma once

#include "component/typelib/types.h"
#include "platform/automation/error_object.h"

namespace zq::wagerlink {

// Tells the error of a missing member from all others.
class errorcheck : public Object {
    ZQ_AUTOMATION_CLASS(errorcheck)

public:
    bool checkerr(const Ref<ErrObject>& error) const { return error->Number == errors::NoSuchMember; }
};

inline Members errorcheck::members()
{
    return method("checkerr", &Self::checkerr, {"objERR"});
}

} // namespace zq::wagerlink
