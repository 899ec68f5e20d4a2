/*
 * Helps tests prove that a path is not opened and that a call does not hang. OpeningWatch collects
 * open events in an inotify queue, PipeAndDevice lays out paths worth watching, and endsWithin
 * runs a risky call in a forked child, so that a hang costs only that child.
 */
#include "tests/support/opening.h"

#include "platform/runtime/error.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zq::test {

OpeningWatch::OpeningWatch(const QString& path) : m_descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_descriptor < 0 || inotify_add_watch(m_descriptor, QFile::encodeName(path).constData(), IN_OPEN) < 0)
        throw Error(errors::FileAccess, "Cannot watch " + path);
}

OpeningWatch::~OpeningWatch()
{
    close(m_descriptor);
}

// Reading takes events off the queue, so a later call hears only what is left or new. With none
// waiting, the non-blocking read fails at once and the answer is false.
bool OpeningWatch::heardAnOpen() const
{
    alignas(inotify_event) char events[4096];
    return read(m_descriptor, events, sizeof events) > 0;
}

PipeAndDevice::PipeAndDevice(const QString& folder) : m_terminal(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC))
{
    if (m_terminal < 0 || grantpt(m_terminal) != 0 || unlockpt(m_terminal) != 0 ||
        mkfifo(QFile::encodeName(folder + "/fifo").constData(), 0600) != 0 ||
        !QFile::link(QFile::decodeName(ptsname(m_terminal)), folder + "/device")) {
        // The destructor does not run for a constructor that throws, so the descriptor is closed
        // here.
        close(m_terminal);
        throw Error(errors::FileAccess, "Cannot make a pipe and a device in " + folder);
    }
}

PipeAndDevice::~PipeAndDevice()
{
    close(m_terminal);
}

bool endsWithin(const std::function<void()>& call, std::chrono::milliseconds patience)
{
    const pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stderr);
        try {
            call();
        } catch (...) {
        }
        // _exit skips exit handlers and the destructors of the child's copied objects, which could
        // otherwise delete the parent's temporary folder.
        _exit(0);
    }
    if (child < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A child ended by a signal, such as a crash, gives false however quick it was.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace zq::test
