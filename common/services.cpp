#include "common/services.h"

#include <cstdlib>

namespace zq {
namespace {

// TBOpn makes ten attempts, which together wait as long as a write does.
constexpr std::chrono::milliseconds readPatience(200);

} // namespace

Services::Services(MessageBoxes& boxes, Clock time)
    : messageBoxes(boxes), clock(std::move(time)), log(clock), AccessWorkspace(readPatience, clock),
      abortProgram([] { std::_Exit(EXIT_FAILURE); })
{
}

} // namespace zq
