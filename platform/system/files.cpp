#include "platform/system/files.h"

#include "platform/runtime/error.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zq {

namespace {

bool sameFile(const struct stat& left, const struct stat& right)
{
    return left.st_dev == right.st_dev && left.st_ino == right.st_ino;
}

} // namespace

FileOpening openRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode,
                            WhenMissing whenMissing)
{
    const QByteArray name = QFile::encodeName(path);
    const int access = !mode.testFlag(QIODevice::WriteOnly) ? O_RDONLY
                       : mode.testFlag(QIODevice::ReadOnly) ? O_RDWR
                                                            : O_WRONLY;
    // Not blocking, nor taking a terminal, should something slip in between the look and the open.
    const int flags = access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int systemError = EAGAIN;
    // Another program may make, remove or replace the file meanwhile; then the path is looked at again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat named {};
        const bool exists = stat(name.constData(), &named) == 0;
        if (!exists && errno != ENOENT && errno != ENOTDIR)
            return {FileOpening::Failed, errno};
        if (!exists && whenMissing == WhenMissing::Fail)
            return {FileOpening::Missing};
        if (exists && !S_ISREG(named.st_mode))
            return {FileOpening::NotRegular};
        const int descriptor = exists ? ::open(name.constData(), flags)
                                      : ::open(name.constData(), flags | O_CREAT | O_EXCL, 0666);
        if (descriptor < 0) {
            systemError = errno;
            if (systemError == ENOENT || systemError == EEXIST)
                continue;
            return {FileOpening::Failed, systemError};
        }
        struct stat opened {};
        if (fstat(descriptor, &opened) != 0) {
            systemError = errno;
            ::close(descriptor);
            return {FileOpening::Failed, systemError};
        }
        if (!S_ISREG(opened.st_mode) || (exists && !sameFile(named, opened))) {
            ::close(descriptor);
            if (!S_ISREG(opened.st_mode))
                return {FileOpening::NotRegular};
            systemError = EAGAIN;
            continue;
        }
        if (!file.open(descriptor, mode, QFile::AutoCloseHandle)) {
            ::close(descriptor);
            return {FileOpening::Failed, EBADF};
        }
        return {FileOpening::Opened};
    }
    return {FileOpening::Failed, systemError};
}

QByteArray readFile(const QString& path)
{
    QFile file;
    const FileOpening opening = openRegularFile(file, path, QIODevice::ReadOnly);
    if (opening.result == FileOpening::Missing)
        throw Error(errors::FileNotFound, "ファイルが見つかりません。(" + path + ")");
    if (opening.result == FileOpening::NotRegular)
        throw Error(errors::FileAccess, "通常のファイルではないため読みません。(" + path + ")");
    if (opening.result == FileOpening::Failed)
        throw Error(errors::FileAccess,
                    "ファイルを読めません。(" + path + ") " + std::strerror(opening.systemError));
    const qint64 size = file.size();
    QByteArray content;
    if (size <= largestReadableFile)
        // In pieces, as the size that was given need not be the size that is read.
        while (content.size() <= largestReadableFile) {
            const QByteArray piece =
                file.read(std::min<qint64>(1 << 16, largestReadableFile + 1 - content.size()));
            if (piece.isEmpty())
                break;
            content += piece;
        }
    if (file.error() != QFile::NoError)
        throw Error(errors::FileAccess, "ファイルを読めません。(" + path + ") " + file.errorString());
    if (size > largestReadableFile || content.size() > largestReadableFile)
        throw Error(errors::FileAccess, "ファイルが大きすぎるため読みません。(" + path + ")");
    return content;
}

void replaceFile(const QString& path, const QByteArray& content)
{
    // Unbuffered, because commit overlooks a failure of its own last flush and would keep a cut file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(content) != content.size() ||
        !file.commit())
        throw Error(errors::FileAccess, "ファイルに書き込めません。(" + path + ") " + file.errorString());
}

bool lockExclusively(int descriptor, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace zq
