#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace zq::test {

// Hears whether any process opens a file, for a test that a path is never opened. The system queues the
// event within the open call itself, so once the opener has returned there is nothing to wait for.
class OpeningWatch {
public:
    explicit OpeningWatch(const QString& path);
    ~OpeningWatch();
    OpeningWatch(const OpeningWatch&) = delete;
    OpeningWatch& operator=(const OpeningWatch&) = delete;

    bool heardAnOpen() const;

private:
    int m_descriptor;
};

// What may lie in a file's place and must never be opened, made in a folder: "fifo", a pipe that nobody
// writes, and "device", a link to a terminal of the test's own, which unlike the system's nobody else opens.
class PipeAndDevice {
public:
    explicit PipeAndDevice(const QString& folder);
    ~PipeAndDevice();
    PipeAndDevice(const PipeAndDevice&) = delete;
    PipeAndDevice& operator=(const PipeAndDevice&) = delete;

    static constexpr const char* names[] = {"fifo", "device"};

private:
    int m_terminal;
};

// Runs the call in a process of its own, which is ended if the call hangs (on a pipe that nobody writes,
// say). True when the call returned or threw within the patience.
[[nodiscard]] bool endsWithin(const std::function<void()>& call, std::chrono::milliseconds patience);

} // namespace zq::test
