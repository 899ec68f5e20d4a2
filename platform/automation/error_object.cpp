/*
 * Exposes an error's number and description by name, for reading and assignment.
 */
#include "platform/automation/error_object.h"

#include "platform/automation/members.h"

namespace zq::automation {

Members ErrObject::members()
{
    return {property("Number", &Self::Number), property("Description", &Self::Description)};
}

} // namespace zq::automation
