/*
 * Runs benchmarks by name and prints each one's median time, that of its floor, their ratio and
 * the peak memory. run() moves into a folder for each benchmark below one temporary directory,
 * calls its measure function and prints the line; that function can use compare() to alternate two
 * runs and take the medians. Current folder, environment and application belong to the whole
 * process, so benchmarks run one after another.
 */
#include "bench/benchmark.h"

#include "platform/runtime/error.h"
#include "platform/system/application.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace zq::bench {
namespace {

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    // Seven times give index 3, the true middle, and a single one index 0; an even count gives the
    // upper middle value. There must be at least one, so compare() needs 1 round or more.
    return values[values.size() / 2];
}

void enter(const QString& home)
{
    QDir().mkpath(home);
    QDir::setCurrent(home);
    qputenv("ZQ_HOME", QFile::encodeName(home));
}

} // namespace

double millisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

Medians compare(const Run& ours, const Run& floor, int rounds, Warming warming)
{
    if (warming == Warming::First) {
        ours();
        floor();
    }
    std::vector<double> ourTimes;
    std::vector<double> floorTimes;
    for (int round = 0; round < rounds; ++round) {
        ourTimes.push_back(ours());
        floorTimes.push_back(floor());
    }
    return {median(ourTimes), median(floorTimes)};
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kibibytes. The peak never falls, so a later benchmark in the same
    // process also shows that of the earlier ones.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void check(bool holds, const char* what)
{
    if (!holds)
        throw Error(errors::Internal, what);
}

int run(int argc, char** argv, const std::vector<Benchmark>& benchmarks)
{
    const std::string_view wanted = argc > 1 ? argv[1] : "";
    if (wanted == "--help") {
        std::printf(
            "usage: %s [--list | NAME]\nPrints \"NAME ours_ms floor_ms ratio peak_memory\" for the benchmark "
            "NAME, or for all; --list names them:",
            argv[0]);
        for (const Benchmark& benchmark : benchmarks)
            std::printf(" %.*s", static_cast<int>(benchmark.name.size()), benchmark.name.data());
        std::puts("");
        return 0;
    }
    if (wanted == "--list") {
        for (const Benchmark& benchmark : benchmarks)
            std::printf("%.*s\n", static_cast<int>(benchmark.name.size()), benchmark.name.data());
        return 0;
    }
    // Declared before the application, so the folder is removed only after the application is
    // destroyed.
    const QTemporaryDir homes;
    enter(homes.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // This attribute and the platform variable must be set before the QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    prepareApplication(application);

    for (const auto& [name, measure] : benchmarks) {
        if (!wanted.empty() && wanted != name)
            continue;
        const QString label = QString::fromUtf8(name);
        enter(homes.filePath(label));
        try {
            const auto [ours, floor] = measure();
            std::puts(qPrintable(label + QString::asprintf(" %.1f %.1f %.2f %.0fMB", ours, floor,
                                                           ours / floor, peakMegabytes())));
            std::fflush(stdout);
        } catch (...) {
            std::fprintf(stderr, "%s failed: %s\n", qPrintable(label), currentError().what());
            return 1;
        }
    }
    return 0;
}

} // namespace zq::bench
