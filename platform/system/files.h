#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>

// The paths here are native ones; see paths.h.
namespace zq {

// Far beyond any file that the family's programs write; a larger one is refused rather than held in memory.
inline constexpr qint64 largestReadableFile = 64 * 1024 * 1024;

// How the files that other programs share with us are opened, by every reader and by the log: only when the
// path names a regular file, or, if the caller makes one, nothing yet. Opening a device or a pipe can already
// do something (take a terminal, wait for a writer), so the path is looked at before it is opened, and what
// was opened is looked at again, so that nothing put in its place in between is used.
enum class WhenMissing { Fail, Create };
struct FileOpening {
    enum Result { Opened, Missing, NotRegular, Failed } result;
    int systemError = 0; // why it Failed
};
FileOpening openRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode,
                            WhenMissing whenMissing = WhenMissing::Fail);

// Fails with error 53 for a missing file, and with 75 for one that cannot be read, that is no regular file
// (a folder, a pipe, a device) or that is larger than the limit. Those cost no more than a malformed file.
QByteArray readFile(const QString& path);

// The file gets all of the new content or keeps all of the old. Fails with error 75.
void replaceFile(const QString& path, const QByteArray& content);

// Locks an open file against other processes. The lock goes when the file is closed, also when its holder
// is killed, so a stale one cannot exist.
bool lockExclusively(int descriptor, std::chrono::milliseconds patience);

} // namespace zq
