/*
 * Runs the built programs as separate processes and judges them from outside: by exit code, by the
 * windows on a virtual X display, by the log and by the rows in the SQLite file that the fixture
 * reads too. `Child` starts a program and exchanges lines with it over standard input and output,
 * which is how a test steers it and learns how far it has got. The first tests cover start, second
 * instance and end; the later ones stop a large sender in the middle of a write, or read beside
 * it, and count rows.
 */
#include "tests/betdesk/desk_fixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <thread>

namespace zq::betdesk {
namespace {

// A box over 18 runners in order of arrival: 18 choices for first, 17 for second, 16 for third, so
// 4896 rows. The tests rely on one send of the large sender writing exactly this many.
constexpr int boxOf18 = 18 * 17 * 16;

// Ends with the test, so that a failed one leaves nothing running.
class Child : public QProcess {
public:
    Child(const QString& program, const QStringList& arguments = {})
    {
        setProcessChannelMode(ForwardedErrorChannel);
        start(program, arguments);
    }

    ~Child() override
    {
        // This merely asks the child to end; the wait below, 30 seconds at the most by default,
        // collects its exit.
        terminate();
        waitForFinished();
    }

    // If the child ends or the wait runs out before a whole line has come, this returns what there
    // is, possibly nothing. A dead child thus fails the caller's comparison instead of hanging it.
    QString nextLine()
    {
        while (!canReadLine() && waitForReadyRead()) {
        }
        return readLine().trimmed();
    }

    void say(const char* text)
    {
        write(text);
        waitForBytesWritten();
    }
};

class Process : public DeskTest {
protected:
    // The script appends, so the file has as many lines as there were starts.
    void SetUp() override { home.writeScript("VoRad.exe", "echo started >> VoRad.txt"); }

    int rowsSent() const { return sql("SELECT count(*) FROM PAT通信tbl").value(0).toInt(); }
    // SQLite's rollback journal, which stays beside the database when a writer dies inside a
    // transaction.
    bool journalExists() const { return QFileInfo::exists(databasePath + "-journal"); }
};

QString xdotool(const QStringList& arguments)
{
    return Child("xdotool", arguments).nextLine();
}

QString visibleWindow(const QString& titlePattern)
{
    return xdotool({"search", "--onlyvisible", "--name", titlePattern});
}

QString awaitWindow(const QString& titlePattern)
{
    QString window;
    EXPECT_TRUE(test::waitUntil([&] { return !(window = visibleWindow(titlePattern)).isEmpty(); }))
        << titlePattern;
    return window;
}

TEST_F(Process, StartsHiddenRefusesASecondInstanceAndEndsOnRequest)
{
    // With `-displayfd 1` the server picks a free display and prints its number once it is ready,
    // so reading that line also waits for the server.
    Child screen("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset"});
    qputenv("DISPLAY", ':' + screen.nextLine().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The notification area of whoever runs the test would be found through the session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(home.path("no-bus")));
    const QScopeGuard offScreenAgain([] { qputenv("QT_QPA_PLATFORM", "offscreen"); });

    Child first(ZQ_BETDESK);
    const QString icon = awaitWindow("^ZqBetdesk$");
    EXPECT_EQ(visibleWindow("^Betdesk"), "");
    ASSERT_TRUE(test::waitUntil([&] { return !home.readText("VoRad.txt").isEmpty(); }));

    Child second(ZQ_BETDESK);
    // The space in the pattern keeps it from matching the window `ZqBetdesk`, which is open at the
    // same time.
    xdotool({"windowfocus", "--sync", awaitWindow("^Zq "), "key", "Return"});
    ASSERT_TRUE(second.waitForFinished());
    EXPECT_NE(second.exitCode(), 0);

    xdotool({"mousemove", "--window", icon, "20", "20", "click", "1"});
    awaitWindow("^Betdesk");
    first.say("END");
    ASSERT_TRUE(first.waitForFinished());
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_THAT(sql("SELECT MODE FROM PAT通信tbl ORDER BY rowid"), ElementsAre("2", "99"));
    EXPECT_EQ(home.readText("VoRad.txt"), "started\n");
    EXPECT_THAT(home.logLines(), ElementsAre(testing::_, "|INFO|0|終了しました"));
}

TEST_F(Process, EndDoesNotWaitForABoxOfTheStartUp)
{
    ASSERT_TRUE(QFile::remove(home.path("VoRad.exe")));
    Child program(ZQ_BETDESK);
    program.say("END");
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_THAT(sql("SELECT MODE FROM PAT通信tbl ORDER BY rowid"), ElementsAre("2", "99"));
}

TEST_F(Process, ALogSettingThatNamesADatabaseLeavesItAsItWas)
{
    home.writeText("c/Zaqwell/ZiZareriv.mdb", {});
    sql("ATTACH '" + home.path("c/Zaqwell/Zq.mdb") +
        "' AS family; CREATE TABLE family.PAT通信tbl (MODE TEXT);"
        "INSERT INTO family.PAT通信tbl VALUES ('5'); ATTACH '" +
        home.path("c/Zaqwell/ZiZareriv.mdb") +
        "' AS analysis; CREATE TABLE analysis.お気に入り (名称 TEXT); INSERT INTO analysis.お気に入り VALUES "
        "('本命')");
    for (const char* name : {"Zq.mdb", "ZiZareriv.mdb"}) {
        const QString file = u"c/Zaqwell/"_s + name;
        const QByteArray before = home.md5Of(file);
        home.writeText("QELTA.INI", u"[FILENAME]\r\nLOGDAT=c:\\Zaqwell\\"_s + name + "\r\n");
        // Not a `Child`, which forwards standard error and would leave nothing to read below.
        QProcess program;
        program.start(ZQ_BETDESK);
        program.write("END");
        ASSERT_TRUE(program.waitForFinished());
        EXPECT_EQ(program.exitCode(), 0) << name;
        const QString said = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(said.contains("LogFile\tERROR\t75\t") && said.contains("起動しました")) << said;
        EXPECT_EQ(home.md5Of(file), before) << name;
    }
}

TEST_F(Process, KilledAtAnyMomentOfASendItLeavesAllOfItOrNone)
{
    constexpr int moments = 8;
    for (int moment = 0; moment < moments; ++moment) {
        Child sender(ZQ_LARGE_SENDER);
        ASSERT_EQ(sender.nextLine(), "ready");
        const int before = rowsSent();
        QElapsedTimer oneSend;
        oneSend.start();
        sender.say("\n");
        ASSERT_EQ(sender.nextLine(), "ready");
        // Eighths of the time that a whole send took: after a send of 80 ms, the kills come at 0,
        // 10 and so on up to 70 ms. The timed send is already committed, hence one box at the
        // least.
        const std::chrono::nanoseconds delay(oneSend.nsecsElapsed() * moment / moments);

        sender.say("\n");
        std::this_thread::sleep_for(delay); // not a wait: any moment must do
        sender.kill();
        sender.waitForFinished();
        EXPECT_THAT(rowsSent() - before, testing::AnyOf(boxOf18, 2 * boxOf18));
        EXPECT_THAT(sql("PRAGMA integrity_check"), ElementsAre("ok"));
    }
}

TEST_F(Process, KilledWithAPartOfTheRowsOnTheDiskItLeavesNoneAndCanStartAgain)
{
    const qint64 size = QFileInfo(databasePath).size();
    for (const qint64 written : {5'000, 80'000, 160'000}) {
        // The argument is the size of the database file at which the sender ends itself, inside
        // its transaction.
        Child sender(ZQ_LARGE_SENDER, {QString::number(size + written)});
        ASSERT_EQ(sender.nextLine(), "ready"); // it has found what the one before left, and read the races
        EXPECT_EQ(rowsSent(), 0);
        sender.say("\n");
        ASSERT_TRUE(sender.waitForFinished());
        EXPECT_EQ(QFileInfo(databasePath).size(), size + written);
        EXPECT_TRUE(journalExists());
    }
    // After a crash the next reader plays the journal back, and here that is the test itself.
    EXPECT_EQ(rowsSent(), 0);
    EXPECT_THAT(sql("PRAGMA integrity_check"), ElementsAre("ok"));
}

TEST_F(Process, AReaderNeverSeesAPartOfASend)
{
    Child sender(ZQ_LARGE_SENDER);
    ASSERT_EQ(sender.nextLine(), "ready");
    // Five sends in a row, counted while they run: 4896 or 9792 rows are whole sends, 5000 would
    // be a torn one.
    sender.say("\n\n\n\n\n");
    EXPECT_TRUE(test::waitUntil(
        [&] {
            const int rows = rowsSent();
            EXPECT_EQ(rows % boxOf18, 0) << rows;
            return rows >= 5 * boxOf18;
        },
        std::chrono::seconds(120)));
}

} // namespace
} // namespace zq::betdesk
