#pragma once

#include "platform/system/message_box.h"

#include <functional>
#include <string_view>
#include <vector>

namespace zq::bench {

// One run, which gives the milliseconds of the stretch that counts; preparing and checking stay outside.
using Run = std::function<double()>;

double millisecondsOf(const std::function<void()>& work);

struct Medians {
    double ours;
    double floor;
};

// Warms both up, then lets them take turns, so that a busy machine slows both alike. Work that takes minutes
// goes without the warming.
enum class Warming { First, None };
Medians compare(const Run& ours, const Run& floor, int rounds = 7, Warming warming = Warming::First);

// The peak resident memory of this process so far, which scripts/bench starts for each benchmark.
double peakMegabytes();

// Ends the benchmark unless the work that was timed was really done.
void check(bool holds, const char* what);

// Nobody is there to answer, and any box means that the run has gone wrong.
class NoMessageBoxes final : public MessageBoxes {
public:
    NoMessageBoxes() : MessageBoxes({}) {}

private:
    Answer present(const Message& message) override { qFatal("%s", qUtf8Printable(message.text)); }
};

struct Benchmark {
    std::string_view name;
    std::function<Medians()> measure;
};

// The main function of a benchmark program: runs the one named by the argument, or all, off screen and each
// in a fresh home folder that is also the current one, and prints its line with the peak memory of the
// process; "--list" names them instead. Remarks belong on standard error.
int run(int argc, char** argv, const std::vector<Benchmark>& benchmarks);

} // namespace zq::bench
