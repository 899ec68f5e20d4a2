/*
 * Checks forward-only reading, and savepoints inside transactions, on the racing file. Changes go
 * through the opened database, while horsesInFile() looks at the file from outside the transaction
 * and so sees only what was committed. The savepoint cases compare the two views before and after
 * a commit, or after an undo that failed.
 */
#include "platform/database/savepoint.h"
#include "tests/platform/database/fixture.h"

#include <QFile>

namespace zq::test {
namespace {

struct Reading : RacingFile {
    QString horsesInFile() const { return sqlite(path, "SELECT 馬番 FROM 馬").join(u' '); }

    void addHorse(const QString& number) const
    {
        auto horses = database.openUpdatable("馬");
        horses.addNew();
        horses.set("馬番", number);
        horses.update();
    }
};

TEST_F(Reading, ForwardGivesTheRowsOfASnapshotOneByOne)
{
    const QString sql = "SELECT 馬名, 着順, オッズ, 表示 FROM 馬 WHERE レースキー = ? ORDER BY 馬番";
    db::RecordSet forward = database.openForwardOnly(sql, {"05261111"});
    QStringList rows;
    // A new set already stands on its first row, so a row is read before the first moveNext().
    for (; !forward.atEnd(); forward.moveNext()) {
        QStringList values;
        for (int field = 0; field < std::ssize(forward.fields()); ++field)
            values += forward.value(field).isNull() ? "Null" : forward.value(field).text();
        rows += values.join(u'|');
    }
    EXPECT_EQ(rows, query(sql, {"05261111"}));
    EXPECT_EQ(forward.fields()[1].type, database.openReadOnly(sql, {"05261111"}).fields()[1].type);

    // Past the end, both moving and reading lack a row. Counting rows or reaching one by its index
    // is a different error, since a forward set refuses that at any position.
    EXPECT_EQ(errorOf([&] { forward.moveNext(); }), errors::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { forward.value(0); }), errors::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { forward.rowCount(); }), errors::InvalidCall);
    EXPECT_EQ(errorOf([&] { forward.valueAt(0, 0); }), errors::InvalidCall);
    EXPECT_EQ(errorOf([&] { database.openForwardOnly("馬").addNew(); }), errors::ReadOnly);
    EXPECT_TRUE(database.openForwardOnly("SELECT * FROM 馬 WHERE 馬番 = 'none'").atEnd());
}

TEST_F(Reading, AFailureOnALaterRowComesWithThatRow)
{
    // In the order of the file, since a sort would reach every row at once.
    db::RecordSet forward = database.openForwardOnly("SELECT 1 / (着順 - 1) AS 比 FROM 馬");
    // The first row has 着順 2, which gives 1 / (2 - 1) = 1. The second has 1 and divides by zero,
    // but only when moveNext() reaches it.
    EXPECT_EQ(forward.value(0).toDouble(), 1);
    EXPECT_EQ(errorOf([&] { forward.moveNext(); }), errors::DivisionByZero);
}

TEST_F(Reading, ASavepointUndoesItsOwnPartOnly)
{
    EXPECT_EQ(errorOf([&] { db::Savepoint outside(database); }), errors::NoTransaction);

    db::Transaction transaction(workspace);
    addHorse("11");
    {
        db::Savepoint kept(database);
        addHorse("12");
        kept.keep();
    }
    {
        db::Savepoint undone(database);
        addHorse("13");
        // Without keep(), the end of the block undoes horse 13. Locals are destroyed in reverse
        // order, so this unfinished reading is closed before the savepoint is undone.
        const db::RecordSet reading = database.openForwardOnly("SELECT 馬番 FROM 馬");
    }
    EXPECT_EQ(horsesInFile(), "01 02 10");
    transaction.commit();
    EXPECT_EQ(horsesInFile(), "01 02 10 11 12");
}

TEST_F(Reading, ASavepointThatCannotBeUndoneTakesTheWholeTransactionWithIt)
{
    db::Transaction transaction(workspace);
    addHorse("11");
    {
        db::Savepoint part(database);
        database.execute("UPDATE レース SET Ｒ = '12'");
        addHorse("12");
        // The disk loses what would undo the part.
        ASSERT_TRUE(QFile::resize(path + "-journal", 0));
    }
    // Checks the text as well as the number, so that a disk error from the step itself does not
    // pass for the report of the failed undo.
    const auto expectDiskFailure = [](const std::function<void()>& step) {
        try {
            step();
            ADD_FAILURE() << "went on";
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), errors::DiskFailure);
            EXPECT_THAT(error.what(), testing::HasSubstr("取り消せなかった"));
        }
    };
    // The failed undo happened at the end of the block above, yet it is reported here, by the next
    // step, and again by the commit.
    expectDiskFailure([&] { addHorse("13"); });
    expectDiskFailure([&] { transaction.commit(); });
    // Horse 11 is gone too, although it was added before the savepoint.
    EXPECT_EQ(horsesInFile(), "01 02 10");
    EXPECT_EQ(sqlite(path, "SELECT Ｒ FROM レース").join(u' '), "11 01");
    addHorse("14"); // the next transaction knows nothing of it
    EXPECT_EQ(horsesInFile(), "01 02 10 14");
}

} // namespace
} // namespace zq::test
