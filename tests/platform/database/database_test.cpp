/*
 * Exercises the database layer through its public handles against real SQLite files, comparing
 * what a handle reports with what the file then holds. A typical case opens records or a
 * transaction from the fixture's database or workspace, changes something, catches the error
 * number through errorOf, and reads the file back through the sqlite helper, which does not share
 * the handles' connection. Because that reader sees committed data alone, it shows whether a
 * change really landed. Lock cases hold a ForeignLock for as long as its scope lasts, so the
 * braces around them matter.
 */
#include "platform/database/engine/connection.h"
#include "platform/system/files.h"
#include "tests/platform/database/fixture.h"

#include <QFile>

#include <limits>

namespace zq::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

struct Database : RacingFile {
    // Goes through the fixture's current database handle, so the insert joins a transaction open
    // on its workspace. Nothing reaches the file until update, which is also where lock and
    // trigger errors surface.
    void addHorse(const QString& number) const
    {
        auto horses = database.openUpdatable("馬");
        horses.addNew();
        horses.set("馬番", number);
        horses.update();
    }

    // Reads without ORDER BY, so expected strings such as "01 02 10" follow the order in which
    // SQLite stores the rows.
    QString horsesInFile() const { return sqlite(path, "SELECT 馬番 FROM 馬").join(u' '); }
};

TEST_F(Database, OpeningProbesTheFile)
{
    // Uses a fresh Workspace per call, so no earlier opening can influence the result. A result of
    // 0 means that no error was raised.
    const auto errorOpening = [](const QString& file) {
        return errorOf([&] { db::Workspace().open(file); });
    };
    EXPECT_EQ(errorOpening("absent.mdb"), errors::DatabaseNotFound);
    EXPECT_EQ(errorOpening("absent\\a.mdb"), errors::InvalidDatabasePath);
    EXPECT_EQ(errorOpening(""), errors::InvalidDatabasePath);
    EXPECT_EQ(errorOpening(home.writeBytes("noise.mdb", QByteArray(5000, 'x'))),
              errors::UnrecognisedDatabase);
    // The first 5000 bytes keep a genuine SQLite header, so checking the header alone would accept
    // this file.
    EXPECT_EQ(errorOpening(home.writeBytes("cut.mdb", readFile(path).left(5000))),
              errors::UnrecognisedDatabase);
    EXPECT_EQ(errorOpening("RACING.MDB"), 0);

    const ForeignLock lock(path, ForeignLock::Kind::Exclusive);
    EXPECT_EQ(errorOpening(path), errors::DatabaseLocked);
    // The fixture's own workspace has to notice the lock too, not just a new one.
    EXPECT_EQ(errorOf([&] { workspace.open(path); }), errors::DatabaseLocked);
}

TEST_F(Database, CreatesOnlyWhatIsMissing)
{
    EXPECT_EQ(errorOf([&] { workspace.create(path); }), errors::DatabaseExists);
    workspace.create("new.mdb");
    EXPECT_TRUE(readFile(home.path("new.mdb")).startsWith("SQLite format 3"));
}

TEST_F(Database, SeesWhatOtherProgramsChange)
{
    EXPECT_EQ(errorOf([&] { query("新"); }), errors::NoSuchTable);
    sqlite(path, "CREATE VIEW 新 AS SELECT 1 + 1 AS a; ALTER TABLE レース ADD 頭数 SHORT DEFAULT 9");
    // In plain SQLite the computed number 2 does not equal the text '2', so getting this row
    // depends on the engine comparing them by value.
    EXPECT_THAT(query("SELECT a, 頭数 FROM 新, レース WHERE R = '11' AND a = '2'"), ElementsAre("2|9"));

    // The path now names a different file, so a connection kept from the old one must not answer
    // for it.
    QFile::remove(path);
    sqlite(path, "CREATE TABLE 別 (a LONG)");
    EXPECT_THAT(rowsOf(workspace.open(path).openReadOnly("別")), IsEmpty());
}

TEST_F(Database, FieldsConvertAndCheckWhatIsSet)
{
    auto horses = database.openUpdatable("SELECT * FROM 馬");
    EXPECT_EQ(horses.value("オッズ"), db::Value(12.3F));
    EXPECT_EQ(horses.value("表示"), db::Value(true));
    EXPECT_EQ(errorOf([&] { horses.set("馬番", "03"); }), errors::UpdateWithoutEdit);

    horses.addNew();
    // Length counts characters, not bytes: these three are refused, while the two set below fit
    // although they take six bytes in UTF-8.
    EXPECT_EQ(errorOf([&] { horses.set("馬番", "三文字"); }), errors::TextTooLong);
    EXPECT_EQ(errorOf([&] { horses.set("着順", "x"); }), errors::FieldConversion);
    EXPECT_EQ(errorOf([&] { horses.set("着順", 40000); }), errors::Overflow);
    EXPECT_EQ(errorOf([&] { horses.set("体重", 1); }), errors::NoSuchField);
    // The refused values above leave the new record pending, so it can still be filled and stored.
    horses.set("馬番", "二字");
    horses.set("馬名", 1.5);
    // The grouping comma is dropped and the half does not round up, so 1002 is stored.
    horses.set("着順", "1,002.5");
    // The half-width spelling finds the same field as the full-width オッズ.
    horses.set("ｵｯｽﾞ", "7.1");
    horses.set("表示", "True");
    horses.update();
    // With nothing set, update still adds a row; only the last column gets a value, the 7 it also
    // has in the row before.
    horses.addNew();
    horses.update();
    EXPECT_THAT(sqlite(path, "SELECT * FROM 馬 WHERE rowid > 3"),
                ElementsAre("NULL|二字|1.5|1002|7.1|-1|7", "NULL|NULL|NULL|NULL|NULL|NULL|7"));

    auto races = database.openUpdatable("レース");
    races.edit();
    races.set("発走", "2026/1/2 3:04");
    races.update();
    EXPECT_EQ(races.value("発走").text(), "2026/01/02 3:04:00");
    EXPECT_THAT(sqlite(path, "SELECT 発走 FROM レース"), ElementsAre("2026-01-02 03:04:00", "NULL"));
}

TEST_F(Database, ADoubleThatOverflowsIsNeverStored)
{
    // The second column has no declared type, so a value set there cannot be checked against one.
    sqlite(path, "CREATE TABLE 計 (値 DOUBLE, 何)");
    const double infinity = std::numeric_limits<double>::infinity();
    // Infinity arises in two ways, computed in SQL (1e308 * 10 exceeds the largest double, about
    // 1.8e308) and bound as a parameter, each tried on the typed and the untyped column.
    const std::pair<const char*, db::Parameters> statements[] = {
        {"INSERT INTO 計 VALUES (1e308 * 10, 1)", {}},
        {"INSERT INTO 計 (何) VALUES (-1e308 - 1e308)", {}},
        {"INSERT INTO 計 VALUES (?, 1)", {infinity}},
        {"INSERT INTO 計 (何) VALUES (?)", {-infinity}},
    };
    for (const auto& [statement, parameters] : statements)
        EXPECT_EQ(errorOf([&, statement = statement, &parameters = parameters] {
                      database.execute(statement, parameters);
                  }),
                  errors::Overflow)
            << statement;

    auto sums = database.openUpdatable("計");
    sums.addNew();
    EXPECT_EQ(errorOf([&] { sums.set("値", infinity); }), errors::Overflow);
    // The untyped field accepts the value here, so the refusal has to come from update.
    sums.set("何", infinity);
    EXPECT_EQ(errorOf([&] { sums.update(); }), errors::Overflow);
    EXPECT_THAT(sqlite(path, "SELECT count(*) FROM 計"), ElementsAre("0"));
}

TEST_F(Database, RefusesUsesThatMakeNoSense)
{
    EXPECT_EQ(errorOf([] { db::Database().openReadOnly("馬"); }), errors::NoObject);
    EXPECT_EQ(errorOf([] { db::RecordSet().addNew(); }), errors::NoObject);
    EXPECT_EQ(errorOf([&] { database.openReadOnly("馬").addNew(); }), errors::ReadOnly);
    EXPECT_EQ(errorOf([&] { database.openReadOnly("馬").remove(); }), errors::ReadOnly);
    // An aggregate row matches no single stored row, so it cannot be edited even when opened as
    // updatable. The error comes from edit.
    EXPECT_EQ(errorOf([&] { database.openUpdatable("SELECT Max(着順) FROM 馬").edit(); }), errors::ReadOnly);

    auto none = database.openUpdatable("SELECT * FROM 馬 WHERE False");
    EXPECT_EQ(errorOf([&] { none.value(0); }), errors::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { none.moveNext(); }), errors::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { none.remove(); }), errors::NoCurrentRecord);
}

TEST_F(Database, ARowThatTheTableDropsIsAnError)
{
    // RAISE(IGNORE) skips the insert without SQLite reporting an error, so the loss shows only in
    // the number of rows changed.
    sqlite(path, "CREATE TRIGGER dropping BEFORE INSERT ON 馬 BEGIN SELECT RAISE(IGNORE); END");
    EXPECT_EQ(errorOf([&] { addHorse("11"); }), errors::RuleViolated);
}

TEST_F(Database, AnOpenRecordSetBlocksNobodyAndRemovesOnlyItsOwnRows)
{
    auto horses = database.openUpdatable("SELECT * FROM 馬 ORDER BY 馬番 DESC");
    // The new row gets the number of the deleted one.
    sqlite(path, "DELETE FROM 馬 WHERE 馬番 = '10'; INSERT INTO 馬 (馬番) VALUES ('18')");

    // The set stands on the deleted 10, whose row number now belongs to 18. Removing by number
    // alone would delete the wrong horse.
    EXPECT_EQ(errorOf([&] { horses.remove(); }), errors::RowChanged);
    // Moves on from 10 first, then removes 02 and 01.
    for (horses.moveNext(); !horses.atEnd(); horses.moveNext())
        horses.remove();
    EXPECT_EQ(horsesInFile(), "18");
}

TEST_F(Database, ATransactionShowsAllOrNothing)
{
    // Letting go of the handle makes the opening below happen inside the transaction.
    database = {};
    for (const bool committing : {false, true}) {
        db::Transaction transaction(workspace);
        database = workspace.open(path);
        addHorse("11");
        // A second handle on the same path works in the same transaction. The comparison is
        // textual and drops 01 and 02, but not 10 or 11.
        workspace.open(path).execute("DELETE FROM 馬 WHERE 馬番 < '10'");
        // The pending work must outlive the handles that made it, since the commit comes after
        // they are gone.
        database = {};
        EXPECT_EQ(horsesInFile(), "01 02 10");
        if (committing)
            transaction.commit();
    }
    // The first pass ends without commit and is undone, so 11 appears once.
    EXPECT_EQ(horsesInFile(), "10 11");
}

TEST_F(Database, ATransactionThatTheEngineEndedTakesNoMoreRows)
{
    sqlite(path, "CREATE TRIGGER failing BEFORE INSERT ON 馬 WHEN new.馬番 = '12' "
                 "BEGIN SELECT RAISE(ROLLBACK, 'no'); END");
    db::Transaction transaction(workspace);
    addHorse("11");
    EXPECT_EQ(errorOf([&] { addHorse("12"); }), errors::RuleViolated);
    // SQLite has already rolled back, taking 11 with it. Without this refusal, 13 would be stored
    // on its own, outside any transaction.
    EXPECT_EQ(errorOf([&] { addHorse("13"); }), errors::NoTransaction);
    EXPECT_EQ(errorOf([&] { transaction.commit(); }), errors::NoTransaction);
    EXPECT_EQ(horsesInFile(), "01 02 10");
}

TEST_F(Database, ATransactionCanTakeTheLockBeforeItWrites)
{
    const auto anotherProgramCanWrite = [&] {
        // BEGIN IMMEDIATE needs the write lock, so exit code 0 means it was free. The process then
        // ends and gives it back.
        return QProcess::execute("sqlite3", {path, "BEGIN IMMEDIATE"}) == 0;
    };
    {
        db::Transaction transaction(workspace);
        EXPECT_TRUE(anotherProgramCanWrite());
        transaction.lock(database);
        EXPECT_FALSE(anotherProgramCanWrite());
    }
    EXPECT_TRUE(anotherProgramCanWrite());
}

TEST_F(Database, ATransactionWritesOneFileSoThatItsCommitIsWhole)
{
    const QString otherPath = home.path("other.mdb");
    sqlite(otherPath, "CREATE TABLE 馬 (馬番 CHAR(2))");
    const db::Database other = workspace.open(otherPath);
    const auto addTo = [](const db::Database& file, const QString& number) {
        file.execute("INSERT INTO 馬 (馬番) VALUES (?)", {number});
    };
    {
        // The first file's commit would fail on this lock, after the second's had been made.
        const ForeignLock lock(path, ForeignLock::Kind::Reading);
        db::Transaction transaction(workspace);
        addTo(database, "11");
        // The first write ties the transaction to its file, and both writing to and locking
        // another are refused from then on.
        EXPECT_EQ(errorOf([&] { addTo(other, "12"); }), errors::NotInTransaction);
        EXPECT_EQ(errorOf([&] { transaction.lock(other); }), errors::NotInTransaction);
        EXPECT_EQ(errorOf([&] { transaction.commit(); }), errors::DatabaseLocked);
    }
    EXPECT_EQ(horsesInFile(), "01 02 10");
    EXPECT_THAT(sqlite(otherPath, "SELECT 馬番 FROM 馬"), IsEmpty());

    db::Transaction transaction(workspace);
    addTo(database, "13");
    addTo(workspace.open(path), "14");
    transaction.commit();
    // After the commit the transaction object still exists but no longer binds writes, so this one
    // goes through by itself.
    addTo(other, "15");
    EXPECT_EQ(horsesInFile(), "01 02 10 13 14");
    EXPECT_THAT(sqlite(otherPath, "SELECT 馬番 FROM 馬"), ElementsAre("15"));
}

TEST(Statement, KeepsItsOwnCopyOfATextUnlessToldOtherwise)
{
    const TemporaryHome home;
    const QString path = home.path("a.mdb");
    sqlite(path, "CREATE TABLE t (a TEXT, b TEXT)");
    db::Connection connection(path, std::make_shared<db::Session>());
    db::Statement insert(connection, "INSERT INTO t VALUES (?, ?)");
    db::Value text(QString(40, u'a'));
    insert.bind(1, text);
    insert.bind(2, db::Value(QString(40, u'c')));
    // Replaces the bound text before the statement runs, and the temporary bound above is already
    // gone. The stored row must still hold the a's and c's.
    text = db::Value(QString(40, u'b'));
    connection.write(insert);
    EXPECT_THAT(sqlite(path, "SELECT a, b FROM t"),
                ElementsAre(QString(40, u'a') + u'|' + QString(40, u'c')));
}

TEST_F(Database, AWriteWaitsForALockButNotForEver)
{
    {
        ForeignLock lock(path, ForeignLock::Kind::Writing);
        EXPECT_EQ(errorOf([&] { addHorse("11"); }), errors::DatabaseLocked);
        // The lock goes away while the next insert is waiting, so the engine's wait has to last
        // longer than 100 ms.
        lock.releaseAfter(100ms);
        addHorse("12");
    }
    {
        const ForeignLock lock(path, ForeignLock::Kind::Reading);
        db::Transaction transaction(workspace);
        // A reader lets the insert proceed inside the transaction and blocks only the commit, so
        // the error appears there.
        addHorse("13");
        EXPECT_EQ(errorOf([&] { transaction.commit(); }), errors::DatabaseLocked);
    }
    // Succeeds only if the failed commit left no transaction or lock behind; 13 must be gone as
    // well.
    addHorse("14");
    EXPECT_EQ(horsesInFile(), "01 02 10 12 14");
}

} // namespace
} // namespace zq::test
