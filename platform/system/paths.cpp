/*
 * Turns paths with drives, backslashes and names in any case into absolute ones, walking them name
 * by name from a start folder. nativePath and nativePathFromHome differ in that start alone, and a
 * drive or a leading slash overrides it. changeCurrentFolder moves the start for later calls of
 * nativePath.
 */
#include "platform/system/paths.h"

#include "platform/runtime/error.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zq {
namespace {

bool hasDrive(const QString& path)
{
    return path.size() >= 2 && path[1] == u':' && path[0].unicode() < 0x80 && path[0].isLetter();
}

QString nameInAnyCase(const QString& folder, const QString& name)
{
    // The folder must end in a slash. An exact match wins, then the first in name order that
    // differs in case. A missing name comes back as given, so the path of a new file can be built.
    if (QFileInfo::exists(folder + name))
        return name;
    for (const QString& entry : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden, QDir::Name))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return name;
}

QString resolve(QString path, QString start)
{
    if (path.isEmpty())
        return {};
    path.replace(u'\\', u'/');
    if (hasDrive(path)) {
        start = homeFolder();
        // Cleaned from the drive's root, so that ".." stops there.
        QString onDrive = QDir::cleanPath(u'/' + path.mid(2));
        // Each pass drops one leading "..", as from "/../Data" to "/Data", which on drive C: gives
        // "c/Data" below the home folder.
        while (onDrive.startsWith(u"/../") || onDrive == u"/..")
            onDrive.remove(0, 3);
        path = path[0].toLower() + onDrive;
    } else if (path.startsWith(u'/')) {
        start = u'/';
    }

    QString resolved = std::move(start);
    for (const QString& name : path.split(u'/', Qt::SkipEmptyParts)) {
        // The root already ends in a slash and must not get a second one.
        if (!resolved.endsWith(u'/'))
            resolved += u'/';
        resolved += nameInAnyCase(resolved, name);
    }
    return resolved;
}

} // namespace

QString homeFolder()
{
    QString folder = qEnvironmentVariable("ZQ_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/zq";
    if (QDir::isRelativePath(folder)) {
        // Pinned, so that a later change of the current folder moves it neither for us nor for a child.
        folder = QDir(folder).absolutePath();
        qputenv("ZQ_HOME", QFile::encodeName(folder));
    }
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

QString programFolder()
{
    return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).path();
}

QString nativePath(const QString& path)
{
    return resolve(path, QDir::currentPath());
}

QString nativePathFromHome(const QString& path)
{
    return resolve(path, homeFolder());
}

void changeCurrentFolder(const QString& path)
{
    if (!QDir::setCurrent(nativePath(path)))
        throw Error(errors::PathNotFound, "フォルダが見つかりません。(" + path + ")");
}

} // namespace zq
