/*
 * Runs the viewer as a separate process where a test needs a real exit code, a kill or its error
 * output, and checks how a double click hands a race to another program. The process shares the
 * home folder and database of the fixture, and the tests follow its progress through the log file
 * or standard error. The last test uses the window inside the test process instead and replaces
 * the race viewer with a small script.
 */
#include "tests/watchlist/fixture.h"

#include "platform/system/files.h"
#include "platform/system/processes.h"
#include "watchlist/rules/race_viewer.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTest>
#include <QThread>

namespace zq::watchlist {
namespace {

// The viewer as a process of its own, copied alone into the home folder.
class Program : public ViewerTest {
protected:
    // The member program is initialised before this body runs, and home belongs to the base class,
    // so both are ready for the copy.
    Program() { QFile::copy(WATCHLIST_PROGRAM, program); }

    void launch(QProcess& process) const
    {
        // The old log must go first, or logged would find lines of an earlier run and report a
        // moment that has not come yet.
        QFile::remove(home.path("Zq.log"));
        process.start(program, {});
    }

    bool logged(const QString& text) const { return home.readText("Zq.log").contains(text); }

    const QString program = home.path("ZqWatchlist");
};

TEST_F(Program, EndsWithAFailureCodeWhenItCannotStart)
{
    sql("update 色設定 set 勝率色=NULL");
    QProcess process;
    launch(process);
    ASSERT_TRUE(process.waitForFinished());
    // An exit code means something only after a normal exit, so a crash has to be ruled out first.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_THAT(QString(process.readAllStandardError()),
                Holds("ZqWatchlist\tfrmZqWatchlist\tMain\tERROR\t94\t"));
}

TEST_F(Program, KilledDuringABuildLeavesAllOfTheChangeOrNone)
{
    ASSERT_TRUE(start());
    // Closes the viewer of this process, so that only the launched one works on the database from
    // here on. The list it built remains as the old state.
    window.reset();
    viewer.reset();
    const QDate tomorrow(2024, 3, 18);
    // The races of the next day make the list stale, so the launched program rebuilds it without
    // waiting for an answer to a question.
    demo::addRaceCards(database, demo::inventCards(demo::inventRaces(tomorrow), demo::Period::Current),
                       demo::Period::Current);
    // The broken favourites between the others tell the log how far the build has come.
    QList<demo::Favourite> favourites;
    // Gives 15 good favourites, step0, 15 more, step1, 15 more, step2. The step favourites have no
    // condition, and their names turn up in the log as the build reaches them.
    for (int step = 0; step < 3; ++step)
        favourites << QList<demo::Favourite>(
                          15,
                          demo::Favourite{.name = "全", .condition = "1=1", .comment = QString(80, u'長')})
                   << demo::Favourite{.name = QString("step%1").arg(step)};
    demo::addFavourites(database, favourites);

    const QByteArray before = readFile(database);
    const auto state = [&] {
        // A sound file gives a text that starts with "ok ", followed by the counts and sums of
        // both tables, so two equal texts mean the same outcome.
        return sql("pragma integrity_check; select count(*),max(年月日) from T当日注目馬;"
                   "select count(*),sum(お気に入り件数) from Tお気に入り該当馬")
            .join(u' ');
    };
    const auto stateWhenKilled = [&](const std::function<bool()>& moment) {
        // A journal left by the previous kill belongs to the previous file. SQLite would play it
        // back into the fresh copy, so it is removed before the file is replaced.
        QFile::remove(database + "-journal");
        replaceFile(database, before);
        QProcess process;
        launch(process);
        // No pause between looks, or the later moments would always be missed.
        const QDeadlineTimer patience(60'000);
        while (!moment() && !patience.hasExpired())
            QThread::yieldCurrentThread();
        process.kill();
        // The state may be read only after the process has really ended, or it could still be
        // writing.
        process.waitForFinished();
        EXPECT_FALSE(patience.hasExpired());
        return state();
    };
    const auto stateWhenKilledAt = [&](const QString& line) {
        return stateWhenKilled([&] { return logged(line); });
    };

    const QString none = state();
    const QString all = stateWhenKilledAt("お気に入り該当馬作成完了");
    // If the finished build looked like the old state, the comparison with none and all below
    // would prove nothing.
    ASSERT_NE(all, none);
    ASSERT_TRUE(all.startsWith("ok ")) << all;
    QStringList outcomes;
    for (const char* line :
         {"当日注目馬作成開始", "旧データ削除完了", "step0", "step1", "step2", "当日注目馬一覧作成完了"})
        outcomes += stateWhenKilledAt(line);
    // The file grows only while the commit is being written.
    outcomes += stateWhenKilled([&] { return QFileInfo(database).size() > before.size(); });
    EXPECT_THAT(outcomes, testing::Each(testing::AnyOf(none, all)));
    // Without this the test would also pass if every kill came too late and each build had been
    // completed.
    EXPECT_THAT(outcomes, Contains(none));
}

TEST_F(Program, ALogSettingThatNamesADatabaseLeavesItAsItWas)
{
    QDir().mkpath(home.path("c/Zaqwell"));
    ASSERT_TRUE(QFile::copy(database, home.path("c/Zaqwell/ZiZareriv.mdb")));
    test::sqlite(home.path("c/Zaqwell/Zq.mdb"),
                 "CREATE TABLE PAT通信tbl (MODE TEXT); INSERT INTO PAT通信tbl VALUES ('5')");
    // Each database in turn is named as the log file. Its checksum is taken before the launch and
    // compared after the process has ended, so a single appended line would show.
    for (const char* name : {"Zq.mdb", "ZiZareriv.mdb"}) {
        const QString file = u"c/Zaqwell/"_s + name;
        const QByteArray before = home.md5Of(file);
        home.writeText("QELTA.INI", u"[FILENAME]\r\nLOGDAT=c:\\Zaqwell\\"_s + name + "\r\n");
        // Hides the member of the same name only in this loop; launch still starts the path held
        // by the member.
        QProcess program;
        launch(program);
        QString said;
        EXPECT_TRUE(test::waitUntil([&] {
            // Each read empties the buffer, so the pieces are collected until the start-up line
            // appears or the process ends.
            said += QString::fromUtf8(program.readAllStandardError());
            return said.contains("起動しました") || program.state() == QProcess::NotRunning;
        }));
        EXPECT_EQ(program.state(), QProcess::Running) << said;
        EXPECT_TRUE(said.contains("LogFile\tERROR\t75\t")) << said;
        program.kill();
        program.waitForFinished();
        EXPECT_EQ(home.md5Of(file), before) << name;
    }
}

TEST(RaceViewer, ATitleIsTheNameUpToItsFirstDot)
{
    // Folders and the drive go first, so the dot in a.b does not count, and a drive without a
    // backslash is removed as well.
    for (const char* path : {"DiRuva", "DiRuva.old.exe", "C:\\a.b\\c\\DiRuva.exe", "C:DiRuva.exe"})
        EXPECT_EQ(GetFileTitle(path), "DiRuva") << path;
}

TEST_F(Program, ADoubleClickHandsTheRaceToOneRaceViewer)
{
    // The list of processes is the whole machine's, so two runs of this test must take turns.
    QFile machine("/proc/version");
    // Any file that all runs on the machine can open will do for the lock. It is held until
    // machine is closed at the end of the test.
    ASSERT_TRUE(machine.open(QIODevice::ReadOnly) &&
                lockExclusively(machine.handle(), std::chrono::seconds(120)));
    const auto raceViewers = [] { return runningPrograms().count("DiRuva.exe"); };
    ASSERT_TRUE(test::waitUntil([&] { return raceViewers() == 0; }));

    ASSERT_TRUE(start());
    const auto doubleClick = [](QWidget* target, QPoint place) {
        QTest::mouseClick(target, Qt::LeftButton, {}, place);
        QTest::mouseDClick(target, Qt::LeftButton, {}, place);
    };
    const auto doubleClickRow = [&](int row) {
        doubleClick(grid().viewport(),
                    grid().visualRect(grid().model()->index(row, columnOf("馬名"))).center());
    };

    // A double click on a heading must not hand over a race, so the file is still empty
    // afterwards.
    doubleClick(grid().horizontalHeader()->viewport(), {15, 5});
    EXPECT_EQ(home.readText("DiRuva.ini"), "");
    doubleClickRow(0);
    EXPECT_EQ(home.readText("DiRuva.ini"), "[DiRuva]\r\nRACE_KEY=06243A05\r\n");
    // There is no DiRuva.exe in the home folder yet, and that is neither shown in a box nor logged
    // as an error.
    EXPECT_THAT(boxes.texts() + errorLines(), IsEmpty());

    // It lives as long as its file, which goes with the home folder.
    home.writeScript("DiRuva.exe", "echo $$ >> started; while [ -e \"$0\" ]; do sleep 0.05; done");
    // Turns the order round: the two rows of 09241811 come first and the three of 06243A05 last,
    // so rows 0 and 4 are different races.
    clickHeading("開催場所");
    doubleClickRow(0);
    EXPECT_THAT(home.readText("DiRuva.ini"), Holds("RACE_KEY=09241811"));
    doubleClickRow(4);
    EXPECT_THAT(home.readText("DiRuva.ini"), Holds("RACE_KEY=06243A05"));
    ASSERT_TRUE(
        test::waitUntil([&] { return home.readText("started").contains(u'\n') && raceViewers() == 1; }));
    // The script writes one line per start. Two races were handed over but only one line exists,
    // so the second went to the viewer already running.
    EXPECT_EQ(home.readText("started").count(u'\n'), 1);
}

} // namespace
} // namespace zq::watchlist
