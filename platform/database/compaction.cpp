#include "platform/database/compaction.h"

#include "platform/database/engine/connection.h"
#include "platform/database/engine/storage.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cstdio>
#include <unistd.h>

namespace zq::db {
namespace {

// Held until the connection closes, so that nothing is committed between the copy and the exchange.
void lockOutOthers(Connection& source)
{
    try {
        source.run("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; ROLLBACK");
    } catch (const Error& error) {
        if (error.number() == errors::DatabaseLocked || error.number() == errors::DatabaseInUse)
            throw Error(errors::CompactionBlocked, error.description());
        throw;
    }
}

Value countObjects(Connection& connection)
{
    Statement count(connection, "SELECT count(*) FROM sqlite_schema");
    count.step();
    return count.column(0);
}

// The engine leaves a table out without a word when its definition is garbled, and such a copy is sound.
void requireSoundAndWhole(const QString& path, Connection& source)
{
    Connection copy(path, std::make_shared<Session>());
    Statement check(copy, "PRAGMA integrity_check");
    if (!check.step() || check.column(0) != Value("ok") || countObjects(copy) != countObjects(source))
        throw Error(errors::UnrecognisedDatabase, "最適化したデータベースが整合性の検査に通りません。");
}

// The engine does not wait for the copy to reach the disk, and a power cut must not leave half of it in
// place.
void replaceDurably(const QString& path, const QString& workPath)
{
    QFile work(workPath);
    if (!work.open(QIODevice::ReadWrite) || !work.setPermissions(QFile::permissions(path)) ||
        fsync(work.handle()) != 0 || std::rename(QFile::encodeName(workPath), QFile::encodeName(path)) != 0)
        throw Error(errors::FileAccess, "データベースを置き換えられません。(" + path + ")");
}

} // namespace

void compact(const QString& path, const QString& workPath)
{
    if (QFileInfo::exists(workPath))
        throw Error(errors::DatabaseExists, "作業ファイルが既にあります。(" + workPath + ")");
    const auto removeWorkFile = qScopeGuard([&] { QFile::remove(workPath); });

    Connection source(path, std::make_shared<Session>());
    source.requireOwnFormat();
    // Lets the engine read past a header that disagrees with the file, the damage that a copy can repair.
    source.run("PRAGMA writable_schema = ON");
    lockOutOthers(source);
    source.run("VACUUM INTO " + engineText(workPath));
    requireSoundAndWhole(workPath, source);
    // A write-ahead log that stayed behind would be applied to the new file, whose pages lie elsewhere.
    source.run("PRAGMA wal_checkpoint(TRUNCATE)");
    // A link stays a link, and the file that other programs reach through it is the one repaired.
    replaceDurably(QFileInfo(path).canonicalFilePath(), workPath);
}

} // namespace zq::db
