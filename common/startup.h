#pragma once

#include "common/services.h"

#include <functional>

namespace zq {

// The bet manager's start-up, which ends by loading the window. True when the program is to go on into its
// event loop; false when it is to end with a failure status.
bool Main(Services& services, const QString& commandLine, const std::function<void()>& loadWindow);

} // namespace zq
