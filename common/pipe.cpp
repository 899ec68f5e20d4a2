#include "common/pipe.h"

#include "platform/runtime/cp932.h"
#include "platform/system/paths.h"
#include "platform/system/processes.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <array>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zq {
namespace {

bool isPipe(int descriptor)
{
    struct stat status = {};
    return fstat(descriptor, &status) == 0 && S_ISFIFO(status.st_mode);
}

void makeStandardInput(int descriptor)
{
    if (descriptor == STDIN_FILENO) {
        fcntl(descriptor, F_SETFD, 0); // it got that number because there was no standard input
    } else {
        dup2(descriptor, STDIN_FILENO);
        close(descriptor);
    }
}

// The new process's id, or 0.
pid_t startInOwnGroup(const QString& commandLine)
{
    const QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        return 0;
    const bool hasFolder = words.front().contains(u'/') || words.front().contains(u'\\');
    const QString program = hasFolder ? nativePath(words.front()) : findProgram(words.front());

    QByteArrayList encoded;
    for (const QString& word : words)
        encoded.append(QFile::encodeName(word));
    std::vector<char*> arguments;
    for (QByteArray& word : encoded)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t id = 0;
    const int failure =
        posix_spawn(&id, QFile::encodeName(program), nullptr, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return failure == 0 ? id : 0;
}

} // namespace

void mdlPipeClient::PipeOpen(int descriptor)
{
    // In a program started without a standard input, its number has gone to the display's connection.
    StdInputHandle = isPipe(descriptor) ? descriptor : -1;
    if (StdInputHandle != STDIN_FILENO)
        return;
    // Moved to a number of its own, where ExecPipe cannot replace it and closing it frees no standard one.
    StdInputHandle = fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    makeStandardInput(open("/dev/null", O_RDONLY));
}

QString mdlPipeClient::PipeRead() const
{
    int waiting = 0;
    if (ioctl(StdInputHandle, FIONREAD, &waiting) != 0 || waiting <= 0)
        return {};
    QByteArray bytes(waiting, Qt::Uninitialized);
    bytes.truncate(read(StdInputHandle, bytes.data(), bytes.size()));
    return cp932::decode(bytes);
}

void mdlPipeClient::PipeClose()
{
    if (StdInputHandle >= 0)
        close(StdInputHandle);
    StdInputHandle = -1;
}

bool ExecPipe(const QString& commandLine, qint64& processId, int& writeEnd, int /*showMode*/, bool wait)
{
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0)
        return false;
    writeEnd = ends[1];
    // Since the read end stays open here too, a write after the program has ended raises no SIGPIPE.
    makeStandardInput(ends[0]);

    const pid_t id = startInOwnGroup(commandLine);
    processId = id;
    while (id != 0 && wait && waitpid(id, nullptr, WNOHANG) == 0) {
        QThread::msleep(100);
        QCoreApplication::processEvents();
    }
    return id != 0;
}

} // namespace zq
