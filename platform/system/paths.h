#pragma once

#include <QString>

// The family's settings spell paths with drives and backslashes, in any case. Such a path is kept as it
// is written and converted once, by nativePath, where the file is opened.
namespace zq {

// ZQ_HOME, or "zq" in the user's data folder. It is made when it is missing.
QString homeFolder();

// The folder of the running executable.
QString programFolder();

// An absolute path of this machine. A drive is a folder in the home folder, a name that is missing in
// its exact case is found in any case, and a relative path starts in the current folder.
QString nativePath(const QString& path);

// The same, but a relative path starts in the home folder.
QString nativePathFromHome(const QString& path);

// Fails with error 76 when there is no such folder.
void changeCurrentFolder(const QString& path);

} // namespace zq
