/*
 * Checks opening, repairing and compacting the database, appending requests and copying records
 * between rows and bags, on a real SQLite file in a temporary home. A test spoils or locks the
 * file, calls the routine and compares its return value, the recorded message boxes and the log as
 * reduced by reports(). The order of the reports counts, since an inner routine logs its error
 * before its caller adds one. DBOpn starts a compaction by itself when it does not recognise the
 * file, so the repair tests go through it.
 */
#include "common/compaction.h"
#include "common/database_access.h"
#include "common/pat_commands.h"
#include "platform/system/files.h"
#include "tests/common/fixture.h"

#include <QDir>
#include <QFile>

namespace zq::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const QString announcement = "データベースが認識できません。最適化を行います";
const QString compactionFailed = "データベースの最適化に失敗しました";

struct Access : WithDatabase {
    QStringList dump() const
    {
        return sqlite(path, "SELECT * FROM T番組データ; SELECT sql FROM sqlite_schema");
    }
    // QDir compares name filters without regard to case, so this also lists work files ending in
    // .MDB and side files such as -wal.
    QStringList databaseFiles() const { return QDir(home.path()).entryList({"*.mdb*"}, QDir::Files); }

    // The header claims more pages than the file has.
    void damageHeader() const
    {
        // SQLite keeps the page count as four big-endian bytes at offset 28; these make it 4096
        // pages.
        replaceFile(path, readFile(path).replace(28, 4, QByteArray("\0\0\x10\0", 4)));
    }

    // The path may be spelt as the settings spell it.
    void expectProgramEndsAndFileStays(const QByteArray& content, const QString& spelt = {})
    {
        replaceFile(path, content);
        EXPECT_FALSE(DBOpn(services, spelt.isEmpty() ? path : spelt));
        EXPECT_TRUE(aborted);
        EXPECT_THAT(boxes.texts(),
                    ElementsAre(announcement, compactionFailed,
                                "データベース最適化失敗しました。(" + path + ")\nシステムを終了します。"));
        EXPECT_THAT(reports(), ElementsAre("DBOpn|INFO|3343", "DBOpn|ERROR|3343"));
        EXPECT_TRUE(readFile(path) == content);
        // Neither a work file nor a renamed copy may remain.
        EXPECT_THAT(databaseFiles(), ElementsAre("Zq.mdb"));
    }
};

TEST_F(Access, RequestsAreAppendedInOrder)
{
    ExecPat(services);
    GetYoukou(services);
    EndPat(services);
    appendPatRequest(services, DBOpn(services, path), PatRequest::Closing);
    EXPECT_THAT(sqlite(path, "SELECT MODE FROM PAT通信tbl"), ElementsAre("1", "3", "2", "99"));
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(Access, AMissingDatabaseIsCreatedEmpty)
{
    QFile::remove(path);
    EXPECT_FALSE(DBOpn(services, path, IfMissing::Fail));
    EXPECT_THAT(databaseFiles(), IsEmpty());

    EndPat(services);
    EXPECT_THAT(databaseFiles(), ElementsAre("Zq.mdb"));
    // EndPat creates the file but finds no table in it: TBOpn logs 3078, and EndPat then logs 91
    // under its own name.
    EXPECT_THAT(reports(), ElementsAre("DBOpn|ERROR|3024", "TBOpn|INFO|3078", "EndPat|ERROR|91"));
    EXPECT_TRUE(home.logLines()[1].endsWith(" PAT通信tbl"));
}

TEST_F(Access, AFailedCreationIsReportedByBothRoutines)
{
    // The link points into a folder that does not exist, so the file counts as missing and
    // creating it fails too.
    QFile::link("nowhere/at/all", home.path("link.mdb"));
    EXPECT_FALSE(DBOpn(services, "link.mdb"));
    EXPECT_THAT(reports(), ElementsAre("DBOpc|ERROR|3204", "DBOpn|ERROR|3024"));
}

TEST_F(Access, ALockIsWaitedOutOrReportedOnce)
{
    ForeignLock lock(path, ForeignLock::Kind::Exclusive);
    EXPECT_FALSE(DBOpn(services, path));
    // The lock goes away during the second call, which must wait for it and log nothing; the
    // single 3050 below comes from the first.
    lock.releaseAfter(200ms);
    EXPECT_TRUE(DBOpn(services, path));

    ASSERT_THAT(reports(), ElementsAre("DBOpn|ERROR|3050"));
    EXPECT_TRUE(services.log.lastReport().description().startsWith("3050[" + path + "]"));
    EXPECT_THAT(boxes.shown, IsEmpty());
}

TEST_F(Access, ACallerThatMustTellTheUserWhyGetsTheErrorThatWasReported)
{
    // Gives number|description of the thrown Error, or an empty string if nothing was thrown,
    // which fails the checks below.
    const auto failureOf = [](auto&& call) {
        try {
            call();
        } catch (const Error& error) {
            return QString::number(error.number()) + u'|' + error.description();
        }
        return QString();
    };
    {
        const ForeignLock lock(path, ForeignLock::Kind::Exclusive);
        EXPECT_TRUE(failureOf([&] {
                        DBOpn(services, path, IfMissing::Create, OnFailure::Throw);
                    }).startsWith("3050|3050[" + path + "]"));
    }
    const db::Database database = DBOpn(services, path, IfMissing::Create, OnFailure::Throw);
    EXPECT_TRUE(
        failureOf([&] { TBOpn(services, database, "PAT通信", {}, OnFailure::Throw); }).startsWith("3078|"));
    EXPECT_TRUE(failureOf([&] {
                    TBOpn(services, database, "C場 WHERE", {}, OnFailure::Throw);
                }).endsWith(" C場 WHERE"));
    EXPECT_TRUE(failureOf([&] {
                    TBOpn(services, database, "SELECT * FROM C場 WHERE 場 Like '['", {}, OnFailure::Throw);
                }).startsWith("93|"));
    // Four calls threw but three lines are logged: error 93 for the bad pattern reaches the caller
    // without a report.
    EXPECT_THAT(reports(), ElementsAre("DBOpn|ERROR|3050", "TBOpn|INFO|3078", "TBOpn|INFO|3075"));
}

TEST_F(Access, TableOpeningRetriesAndPassesOverABadPattern)
{
    const db::Database database = DBOpn(services, path);
    EXPECT_FALSE(TBOpn(services, database, "SELECT * FROM C場 WHERE 場 Like '['"));

    ForeignLock lock(path, ForeignLock::Kind::Exclusive);
    EXPECT_FALSE(TBOpn(services, database, "C場"));
    lock.releaseAfter(300ms); // longer than one attempt waits
    EXPECT_TRUE(TBOpn(services, database, "C場"));
    EXPECT_THAT(reports(), ElementsAre("TBOpn|INFO|3050"));
}

TEST_F(Access, ARequestThatALockKeepsOutIsReported)
{
    // This lock still lets the database open, so the error arises when the row is written and is
    // logged under ExecPat.
    const ForeignLock lock(path, ForeignLock::Kind::Writing);
    ExecPat(services);
    EXPECT_THAT(reports(), ElementsAre("ExecPat|ERROR|3050"));
}

TEST_F(Access, ADamagedDatabaseIsRepairedWithAllItsData)
{
    const QStringList before = dump();
    damageHeader();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::WriteGroup);
    // A work file left by an earlier run must not be lost: it is moved to a name made from the
    // clock's time, 2026-05-03 09:08:07.
    home.writeBytes("ZqWK.MDB", "left over");

    EXPECT_TRUE(DBOpn(services, path));
    EXPECT_EQ(dump(), before);
    EXPECT_TRUE(QFile::permissions(path).testFlag(QFile::WriteGroup));
    EXPECT_THAT(boxes.texts(),
                ElementsAre(announcement, "前回起動時に異常終了しています。\n"
                                          "起動されたら、データに異常がないか、ご確認下さい。"));
    EXPECT_EQ(boxes.shown.back().caption, "Zq チケットデスク - データベース最適化");
    EXPECT_THAT(databaseFiles(), ElementsAre("Zq.mdb", "Zq20260503090807.MDB"));
    EXPECT_EQ(home.readText("Zq20260503090807.MDB"), "left over");
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(Access, CompactionLeavesNoWriteAheadLogToSpoilTheNewFile)
{
    sqlite(path, "PRAGMA journal_mode = WAL");
    // As a program leaves it that was killed.
    QProcess::execute("sqlite3", {path, ".dbconfig no_ckpt_on_close on",
                                  "DROP TABLE PAT通信tbl; DELETE FROM T番組データ WHERE 頭数 < 18"});
    ASSERT_FALSE(readFile(path + "-wal").isEmpty());

    EXPECT_TRUE(DBComp(services, path));
    // Rows below 18 were deleted in the log, so a minimum of 18 shows that the log was taken into
    // the new file.
    EXPECT_THAT(sqlite(path, "PRAGMA integrity_check; SELECT min(頭数) FROM T番組データ"),
                ElementsAre("ok", "18"));
}

TEST_F(Access, ADatabaseThatLacksPagesEndsTheProgramAndStays)
{
    // Dropping the last 8192 bytes leaves the header's page count larger than the file.
    expectProgramEndsAndFileStays(readFile(path).chopped(2 * 4096));
}

TEST_F(Access, ACopyThatLacksATableReplacesNothing)
{
    // The replacement has the same length, so nothing moves in the file; just the schema entry can
    // no longer be read as SQL.
    expectProgramEndsAndFileStays(readFile(path).replace("CREATE TABLE \"PAT", "XREATE TABLE \"PAT"));
}

TEST_F(Access, AnAccessFileEndsTheProgramAndStays)
{
    // The backslash shows which spelling goes where: the first log line repeats the path as given,
    // while the boxes show the resolved one.
    const QString spelt = home.path() + "\\Zq.mdb";
    expectProgramEndsAndFileStays(QByteArray("\0\1\0\0Standard Jet DB", 19).leftJustified(8192, '\0'), spelt);
    EXPECT_EQ(boxes.shown.back().caption, "Zq チケットデスク - データベース最適化 (" + path + ")");
    EXPECT_EQ(home.logLines().front(),
              "DBOpn|INFO|3343|データベース最適化失敗（" + spelt + "）のため異常終了しました。");
    EXPECT_THAT(home.logLines().back().toStdString(), HasSubstr("Access 形式"));
}

TEST_F(Access, ACopyThatFailsTheIntegrityCheckReplacesNothing)
{
    // The row holds NULL and the edited schema then declares its column NOT NULL, which SQLite's
    // integrity check reports. The damaged header is what makes DBOpn try a compaction at all.
    sqlite(path, "CREATE TABLE t (a); INSERT INTO t VALUES (NULL); PRAGMA writable_schema = ON;"
                 "UPDATE sqlite_schema SET sql = 'CREATE TABLE t (a NOT NULL)' WHERE name = 't'");
    damageHeader();
    expectProgramEndsAndFileStays(readFile(path));
}

TEST_F(Access, CompactionNamesItsObstacle)
{
    const QByteArray before = readFile(path);
    {
        const ForeignLock lock(path, ForeignLock::Kind::Reading);
        // A reader is no failure: the user is told that compaction was skipped, and the call
        // returns true.
        EXPECT_TRUE(DBComp(services, path));
    }
    EXPECT_FALSE(DBComp(services, "absent.mdb"));
    EXPECT_FALSE(DBComp(services, home.writeBytes("Zq.db", before)));
    QFile::setPermissions(path, QFile::ReadOwner);
    EXPECT_FALSE(DBComp(services, path));
    QFile::setPermissions(home.writeBytes("ZqWK.MDB", {}), QFile::ReadOwner);
    // The database is still read-only here, yet the box names the work file, so the work file is
    // checked first.
    EXPECT_FALSE(DBComp(services, path));

    EXPECT_THAT(boxes.texts(), ElementsAre("データベースが使用されているために、最適化が実行できませんでした"
                                           "。\n最適化を行わずに処理を続行します。",
                                           "データベース（absent.mdb）が存在しません。", compactionFailed,
                                           "データベースファイルが、書込み禁止の状態になっています",
                                           "データベース一時ファイルが、書込み禁止の状態になっています"));
    EXPECT_TRUE(readFile(path) == before);
}

TEST_F(Access, TheWorkFileLiesBesideTheDatabase)
{
    home.writeBytes("oldWK.MDB", "not ours");
    // Cutting the path at its first .mdb would give oldWK.MDB in the home folder, so the work name
    // must come from the last part of the path.
    EXPECT_TRUE(DBComp(services, home.writeBytes("old.mdb's/zq.mdb", readFile(path))));
    EXPECT_EQ(home.readText("oldWK.MDB"), "not ours");
    EXPECT_THAT(boxes.shown, IsEmpty());
}

TEST_F(Access, RecordsAreCopiedToAndFromRows)
{
    sqlite(path, "CREATE TABLE t (名 CHAR(2), 数 LONG DEFAULT 7, 率 SINGLE, 時 DATETIME, 可 BIT, 空 TEXT)");
    const db::Database database = DBOpn(services, path);
    db::RecordSet rows = TBOpn(services, database, "t");
    rows.addNew();
    // A field unknown to the table is skipped, and an empty text leaves the column's default, so 数
    // becomes 7.
    EXPECT_TRUE(TBGiv(services, rows,
                      {{"他", "x"},
                       {"名", "東京"},
                       {"数", ""},
                       {"率", "12.3"},
                       {"時", "2026/05/03 15:40"},
                       {"可", "True"}}));
    rows.update();
    rows.addNew();
    // 名 takes two characters, so copying stops there with 3163: 数 before it is kept and 率 after it
    // stays NULL.
    EXPECT_FALSE(TBGiv(services, rows, {{"数", "1"}, {"名", "長すぎる"}, {"率", "2"}}));
    rows.update();
    EXPECT_THAT(sqlite(path, "SELECT * FROM t"),
                ElementsAre("東京|7|12.3|2026-05-03 15:40:00|-1|NULL", "NULL|1|NULL|NULL|NULL|NULL"));

    // A field that the table lacks keeps its value, a NULL column empties its field, and new
    // fields follow in column order.
    OwArgvBag record{{"他", "stays"}, {"空", "goes"}};
    EXPECT_TRUE(TBTak(services, record, TBOpn(services, database, "t")));
    QStringList values;
    for (const auto& entry : record)
        values.append(entry.value);
    EXPECT_THAT(values, ElementsAre("stays", "", "東京", "7", "12.3", "2026/05/03 15:40:00", "True"));

    // With no row the fields are emptied and 3021 is logged for each of the two columns, yet the
    // call succeeds.
    EXPECT_TRUE(TBTak(services, record, TBOpn(services, database, "SELECT 名, 数 FROM t WHERE False")));
    EXPECT_EQ(record.Item(u"名"), "");
    EXPECT_FALSE(TBTak(services, record, {}));
    EXPECT_THAT(reports(),
                ElementsAre("TBGiv|ERROR|3163", "TBQue|ERROR|3021", "TBQue|ERROR|3021", "TBTak|ERROR|91"));
}

} // namespace
} // namespace zq::test
