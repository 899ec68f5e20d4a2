/*
 * Reaches a database through SQLite itself, either in this process to run statements or in a
 * sqlite3 shell whose open transaction holds a lock. The shell lives as long as its ForeignLock,
 * and the end of its input makes it quit and give up the lock.
 */
#include "tests/support/sqlite.h"

#include "platform/runtime/error.h"

#include <QFile>

#include <memory>
#include <sqlite3.h>

namespace zq::test {

QStringList sqlite(const QString& path, const QString& statements)
{
    sqlite3* opened = nullptr;
    sqlite3_open(QFile::encodeName(path), &opened);
    // sqlite3_open can give a handle even when it fails, and that too must be closed; the failure
    // then shows in sqlite3_exec.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> file(opened, sqlite3_close);
    sqlite3_busy_timeout(opened, 10'000);

    const auto addRow = [](void* rows, int count, char** values, char**) {
        QStringList row;
        for (int i = 0; i < count; ++i)
            row.append(values[i] ? values[i] : "NULL");
        static_cast<QStringList*>(rows)->append(row.join(u'|'));
        return 0;
    };
    QStringList rows;
    if (sqlite3_exec(opened, statements.toUtf8(), addRow, &rows, nullptr) != SQLITE_OK)
        throw Error(errors::Internal, sqlite3_errmsg(opened));
    return rows;
}

ForeignLock::ForeignLock(const QString& path, Kind kind)
{
    const char* begin = kind == Kind::Reading   ? "BEGIN"
                        : kind == Kind::Writing ? "BEGIN IMMEDIATE"
                                                : "BEGIN EXCLUSIVE";
    m_shell.start("sqlite3",
                  {"-batch", "-bail", "-init", QProcess::nullDevice(), "-cmd", ".timeout 10000", path});
    // A plain BEGIN takes no lock until the first read, so Reading needs the SELECT. Its output,
    // held|0 for an empty database, tells that the lock is in place.
    m_shell.write(begin + QByteArray("; SELECT 'held', count(*) FROM sqlite_schema;\n"));
    if (!m_shell.waitForReadyRead() || !m_shell.readAll().startsWith("held"))
        throw Error(errors::Internal, "The lock could not be taken: " + m_shell.readAllStandardError());
}

ForeignLock::~ForeignLock()
{
    m_shell.closeWriteChannel();
    m_shell.waitForFinished();
}

void ForeignLock::releaseAfter(std::chrono::milliseconds delay)
{
    // The sleep runs in the shell, which gets 0.25 for 250 ms, while the test goes on.
    m_shell.write(".shell sleep " + QByteArray::number(static_cast<double>(delay.count()) / 1000) +
                  "\nROLLBACK;\n");
    m_shell.waitForBytesWritten();
}

} // namespace zq::test
