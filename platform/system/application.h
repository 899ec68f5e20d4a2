#pragma once

#include <QString>

class QApplication;

namespace zq {

// What each program does first: a Japanese font, locale and standard dialogs, nothing stored outside
// the home folder, and a write past the file-size limit fails instead of ending the process.
void prepareApplication(QApplication& application);

// major.minor.revision
QString programVersion();

// The arguments as one line, in which the family's switches are searched for.
QString commandLine();

// Whether the arguments ask for the usage; if so it is printed. Asked before the toolkit starts, so that the
// answer needs no display and nothing is started or written.
bool printedUsage(int argc, char** argv, const char* usage);

} // namespace zq
