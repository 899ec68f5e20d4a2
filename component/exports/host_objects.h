#pragma once

#include "component/typelib/types.h"

namespace zq::wagerlink {

// Adds a reference for the host. While the host holds an object, it always gets the same pointer for it.
ZqObject* handOut(const Ref<Object>& object);

// Fails with error 13 for an object that is not of this library.
Ref<Object> objectOf(ZqObject* handle);

} // namespace zq::wagerlink
