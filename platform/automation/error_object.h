#pragma once

#include "platform/automation/object.h"

namespace zq::automation {

// An error as an object, for members that take one as an argument.
class ErrObject : public Object {
    ZQ_AUTOMATION_CLASS(ErrObject)

public:
    std::int32_t Number = 0;
    QString Description;
};

} // namespace zq::automation
