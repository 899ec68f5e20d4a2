/*
 * Declares the component's type library and the enumerations it publishes.
 */
#pragma once

#include "platform/automation/type_library.h"

namespace zq::wagerlink {

const automation::TypeLibrary& typeLibrary();
std::vector<automation::Enumeration> enumerations();

} // namespace zq::wagerlink
