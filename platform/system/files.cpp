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

QByteArray readFile(const QString& path)
{
    // Not blocking, so that a pipe in the file's place cannot hold the program; nothing is read from it.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0 && (errno == ENOENT || errno == ENOTDIR))
        throw Error(errors::FileNotFound, "ファイルが見つかりません。(" + path + ")");
    if (descriptor < 0)
        throw Error(errors::FileAccess, "ファイルを読めません。(" + path + ") " + std::strerror(errno));
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFile::AutoCloseHandle)) {
        ::close(descriptor);
        throw Error(errors::FileAccess, "ファイルを読めません。(" + path + ") " + file.errorString());
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0)
        throw Error(errors::FileAccess, "ファイルを読めません。(" + path + ") " + std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        throw Error(errors::FileAccess, "通常のファイルではないため読みません。(" + path + ")");
    QByteArray content;
    if (status.st_size <= largestReadableFile)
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
    if (status.st_size > largestReadableFile || content.size() > largestReadableFile)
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
