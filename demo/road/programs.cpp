/*
 * Starts programs, waits for what they do and sees to it that they end. A Supervisor has to be
 * built before the Program objects and go after them, because its destructor reaps any child,
 * including those that a QProcess still watches. Signals set one shared flag, which await turns
 * into an exception, so that the destructors on the way out end the programs.
 */
#include "demo/road/programs.h"

#include "platform/runtime/error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zq::demo {
namespace {

std::atomic<bool> interruption = false;

// Their own children then become ours, for the next round.
void killChildren()
{
    // The line breaks at both ends keep parent 12 from matching 123.
    const QByteArray ours = "\nPPid:\t" + QByteArray::number(getpid()) + '\n';
    const auto isOurChild = [&](const QString& folder) {
        QFile status(folder + "/status");
        return status.open(QFile::ReadOnly) && status.readAll().contains(ours);
    };
    for (const int id : processesWhere(isOurChild))
        kill(id, SIGKILL);
}

} // namespace

Supervisor::Supervisor()
{
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, [](int) { interruption = true; });
}

Supervisor::~Supervisor()
{
    const QDeadlineTimer grace(std::chrono::seconds(5));
    // waitpid gives 0 while children still run and -1 once none is left, which ends the loop.
    while (waitpid(-1, nullptr, WNOHANG) >= 0) {
        if (grace.hasExpired())
            killChildren();
        QThread::msleep(10);
    }
}

bool Supervisor::interrupted()
{
    return interruption;
}

Program::Program(const QString& path, const QStringList& arguments, bool captureOutput)
{
    setProcessChannelMode(captureOutput ? ForwardedErrorChannel : ForwardedChannels);
    // Runs in the child before the program is loaded, so it must be set before start. The new
    // session keeps the terminal's Ctrl-C away; the second call has the child terminated when its
    // parent dies.
    setChildProcessModifier([] {
        setsid();
        prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    start(path, arguments);
    if (!waitForStarted())
        fail(path + " cannot be started: " + errorString());
}

Program::~Program()
{
    if (runs()) {
        terminate();
        // Waits half a minute at most; the base destructor then kills what still runs.
        waitForFinished();
    }
}

VirtualScreen::VirtualScreen()
    : m_server("Xvfb", {"-displayfd", "1", "-screen", "0", "1400x900x24", "-nolisten", "tcp", "-noreset"},
               true)
{
    await("the virtual screen", [&] { return m_server.canReadLine(); });
    // The server writes the number of its display once it is ready: 5 becomes ":5". The window
    // manager inherits this, so it starts afterwards.
    qputenv("DISPLAY", ':' + m_server.readLine().trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");

    // A window that is shown before its manager is ready would never get the focus.
    m_windowManager.emplace(
        "sh", QStringList{"-c", "exec openbox --sm-disable --startup 'echo ready' 2>/dev/null"}, true);
    await("the window manager", [&] { return m_windowManager->canReadLine(); });
}

QList<int> processesWhere(const std::function<bool(const QString&)>& matches)
{
    QList<int> ids;
    for (const QString& id : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs))
        if (matches("/proc/" + id))
            ids << id.toInt();
    return ids;
}

bool eventually(const std::function<bool()>& condition)
{
    // The condition is tested before the deadline, so one that already holds succeeds at once.
    for (const QDeadlineTimer deadline(std::chrono::minutes(1)); !condition(); QThread::msleep(10)) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

void await(const QString& what, const std::function<bool()>& condition)
{
    if (!eventually([&] { return interruption || condition(); }))
        fail("gave up waiting for " + what);
    // Tells the two ways out of the wait apart; an interruption wins even if the condition holds
    // too.
    if (interruption)
        fail("interrupted");
}

void fail(const QString& why)
{
    throw Error(errors::Internal, why);
}

void say(const QString& line)
{
    std::puts(qUtf8Printable(line));
    // Keeps these lines in order with those that the children write to the same output.
    std::fflush(stdout);
}

} // namespace zq::demo
