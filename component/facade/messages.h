#pragma once

#include <chrono>

namespace zq::wagerlink {

// Processes the thread's messages at least once, and until the time has passed on a clock that knows no
// midnight.
void processMessages(std::chrono::milliseconds duration);

} // namespace zq::wagerlink
