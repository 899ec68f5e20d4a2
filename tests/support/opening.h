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

// A terminal device of the test's own: unlike one of the system's, nobody else opens it.
class OwnTerminal {
public:
    OwnTerminal();
    ~OwnTerminal();
    OwnTerminal(const OwnTerminal&) = delete;
    OwnTerminal& operator=(const OwnTerminal&) = delete;

    QString path() const { return m_path; }

private:
    int m_controller;
    QString m_path;
};

// Runs the call in a process of its own, which is ended if the call hangs (on a pipe that nobody writes,
// say). True when the call returned or threw within the patience.
[[nodiscard]] bool endsWithin(const std::function<void()>& call, std::chrono::milliseconds patience);

} // namespace zq::test
