/*
 * Finds, starts and lists programs, the list being read from /proc. startProgram resolves the name
 * through findProgram and returns false when nothing is found or the start fails.
 */
#include "platform/system/processes.h"

#include "platform/system/paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace zq {

QString findProgram(const QString& name)
{
    // Given folders, findExecutable does not turn to PATH, hence the second call.
    const QString nearby = QStandardPaths::findExecutable(name, {programFolder(), QDir::currentPath()});
    return nearby.isEmpty() ? QStandardPaths::findExecutable(name) : nearby;
}

bool startProgram(const QString& name)
{
    QProcess process;
    process.setProgram(findProgram(name));
    process.setStandardInputFile(QProcess::nullDevice());
    return !process.program().isEmpty() && process.startDetached();
}

QStringList runningPrograms()
{
    QStringList names;
    for (const QString& id : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs, QDir::NoSort)) {
        QFile file("/proc/" + id + "/stat");
        // A process can end between the listing and this open.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // "id (name) state ...", where the state Z is a process that has ended but was not yet collected.
        const QByteArray status = file.readAll();
        // A name may itself hold brackets, so the last ")" closes it: "7 (a) b) S" gives "a) b".
        const qsizetype start = status.indexOf('(') + 1;
        const qsizetype end = status.lastIndexOf(')');
        if (end >= start && status.mid(end + 2, 1) != "Z")
            names.append(QFile::decodeName(status.mid(start, end - start)));
    }
    return names;
}

} // namespace zq
