#include "platform/system/files.h"

#include "platform/runtime/error.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <sys/file.h>
#include <thread>

namespace zq {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw Error(errors::FileNotFound, "ファイルが見つかりません。(" + path + ")");
    QByteArray content;
    if (file.open(QIODevice::ReadOnly))
        content = file.readAll();
    if (file.error() != QFile::NoError)
        throw Error(errors::FileAccess, "ファイルを読めません。(" + path + ") " + file.errorString());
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
