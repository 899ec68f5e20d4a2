#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

// The paths here are native ones; see paths.h.
namespace zq {

// Fails with error 53 for a missing file and 75 for one that cannot be read.
QByteArray readFile(const QString& path);

// The file gets all of the new content or keeps all of the old. Fails with error 75.
void replaceFile(const QString& path, const QByteArray& content);

// Locks an open file against other processes. The lock goes when the file is closed, also when its holder
// is killed, so a stale one cannot exist.
bool lockExclusively(int descriptor, std::chrono::milliseconds patience);

} // namespace zq
