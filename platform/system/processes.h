#pragma once

#include <QString>
#include <QStringList>

namespace zq {

// Looks in the program's own folder, the current folder, then PATH. Empty when there is no such executable.
QString findProgram(const QString& name);

// Starts a program without a shell and lets it run on its own. It does not get our standard input, where
// it could swallow what is meant for us.
bool startProgram(const QString& name);

// The executable names, without folder, of the processes that are alive.
QStringList runningPrograms();

} // namespace zq
