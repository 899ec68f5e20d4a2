#pragma once

#include <chrono>

namespace zq {

struct Services;

inline constexpr std::chrono::milliseconds pipeInterval(1000);

// Sets EndRequested once "END" has arrived on the pipe, in one read or across several. From then on it closes
// the open message boxes, since the parent cannot wait for an absent user.
void pollEndRequest(Services& services);

} // namespace zq
