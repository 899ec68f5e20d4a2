#pragma once

#include "common/services.h"

namespace zq {

// Tries to repair a database by compacting it, and tells the user of any obstacle. True when that was done,
// and also when the file was in use and the caller is to go on without; false when it cannot be used.
bool DBComp(Services& services, const QString& path);

} // namespace zq
