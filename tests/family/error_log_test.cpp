/*
 * Tests the log file: the form of a line, the trimming of the oldest lines, and the refusal to
 * touch a file that is not a log. A test names a log file in a temporary home folder, sets a limit
 * where trimming matters, writes, and then reads back the file or the captured standard error.
 * Lines that have no usable file go to standard error, and a refused file adds error 75 under
 * LogFile. That a refused file stays untouched is shown by comparing its digest before and after.
 */
#include "family/error_log.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "tests/support/opening.h"
#include "tests/support/sqlite.h"
#include "tests/support/support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zq::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

TEST(ErrorLog, ATrappedErrorIsOneLine)
{
    const TemporaryHome home;
    // The clock is passed in, so that the whole line, time included, can be compared.
    OwErrLog log([] { return QDateTime({2026, 5, 31}, {15, 40}); });
    log.LogFile("Zq.log");
    log.ProgramName("ZqBetdesk");
    log.FormName("frmZqBetdesk");
    EXPECT_TRUE(log.trap("Quiet", [] {}));
    // When the function throws, trap logs the error and returns the fallback, here -1. The line
    // break in the message becomes one space, or the entry would take two lines.
    EXPECT_EQ(log.trap("DBOpn", -1, []() -> int { throw Error(3050, "一行目\r\n二行目"); }), -1);
    EXPECT_EQ(home.readText("Zq.log"),
              "2026/05/31 15:40:00\tZqBetdesk\tfrmZqBetdesk\tDBOpn\tERROR\t3050\t一行目 二行目\r\n");
}

TEST(ErrorLog, TheOldestLinesGo)
{
    const TemporaryHome home;
    OwErrLog log;
    log.LogFile("Zq.log");
    // The limit counts lines, not bytes: of three lines the first goes, however long it is.
    log.LogLimit(2);
    for (const char* text : {"a long first line", "2", "3"})
        log.inform(text, "Main");
    EXPECT_THAT(home.logLines(), ElementsAre("Main|INFO|0|2", "Main|INFO|0|3"));
}

TEST(ErrorLog, AnInformationLineBeforeTheLogFileGoesToStandardError)
{
    const TemporaryHome home;
    OwErrLog log;
    testing::internal::CaptureStderr();
    log.inform("before the settings", "GetIniFile");
    // The file is used from here on; the line written before is not carried over into it.
    log.LogFile("Zq.log");
    log.inform("logged", "Main");
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_THAT(written, HasSubstr("GetIniFile\tINFO\t0\tbefore the settings"));
    EXPECT_THAT(written, Not(HasSubstr("logged")));
    EXPECT_THAT(home.logLines(), ElementsAre("Main|INFO|0|logged"));
}

TEST(ErrorLog, WritesNoFileThatIsNotALog)
{
    const TemporaryHome home;
    QDir().mkpath(home.path("c/Zaqwell"));
    test::sqlite(home.path("c/Zaqwell/Zq.mdb"), "CREATE TABLE PAT通信tbl (MODE TEXT); INSERT INTO PAT通信tbl "
                                                "VALUES ('5')");
    // The length is given because the text holds a zero byte, where a plain string would end. The
    // 40 bytes are a proper log line of 39 and that zero.
    home.writeBytes("binary.dat", QByteArray("2026/05/31 15:40:00\tP\tF\tMain\tINFO\t0\tx\r\n\0\1\2", 40));
    home.writeText("bets.csv", "場名,レース\r\n東京,11\r\n");
    home.writeText("long.txt", QString(100'000, u'x'));
    // Three near misses, each one detail away from a log line: an unknown kind, a control
    // character in the text, and a tab too many.
    home.writeText("almost.log", "2026/05/31 15:40:00\tP\tF\tMain\tNOTE\t0\tx\r\n");
    home.writeText("control.log", "2026/05/31 15:40:00\tP\tF\tMain\tINFO\t0\tx\x01y\r\n");
    home.writeText("tabs.log", "2026/05/31 15:40:00\tP\tF\tMain\tINFO\t0\tx\ty\r\n");
    QDir(home.path()).mkdir("folder");
    ASSERT_EQ(mkfifo(QFile::encodeName(home.path("fifo")).constData(), 0600), 0);
    // A reader that tried to take this device to its end would never return.
    QFile::link("/dev/zero", home.path("device"));

    for (const char* name : {R"(c:\Zaqwell\Zq.mdb)", "binary.dat", "bets.csv", "long.txt", "almost.log",
                             "control.log", "tabs.log", "folder", "fifo", "device"}) {
        // The drive path stands for c/Zaqwell/Zq.mdb below the home folder, where the database was
        // made above.
        const QString path = QDir(home.path()).relativeFilePath(nativePathFromHome(name));
        const QByteArray before = home.md5Of(path);
        // The refusal must not depend on the limit, so each file is tried with two.
        for (const int limit : {2, 0}) {
            OwErrLog log;
            log.LogFile(name);
            log.LogLimit(limit);
            testing::internal::CaptureStderr();
            log.inform("first", "Main");
            log.Report({5, "second"}, "Main");
            const std::string written = testing::internal::GetCapturedStderr();
            EXPECT_THAT(written, HasSubstr("LogFile\tERROR\t75\t")) << name;
            // A refused file costs no line: both messages still reach standard error.
            EXPECT_THAT(written, AllOf(HasSubstr("first"), HasSubstr("second"))) << name;
        }
        EXPECT_EQ(home.md5Of(path), before) << name;
    }
    EXPECT_THAT(test::sqlite(home.path("c/Zaqwell/Zq.mdb"), "SELECT MODE FROM PAT通信tbl"), ElementsAre("5"));
}

// Opening a pipe or a device can already do something, so the log does not even open one in its place.
TEST(ErrorLog, OpensNoPipeOrDevice)
{
    const TemporaryHome home;
    const PipeAndDevice placed(home.path());
    for (const char* name : PipeAndDevice::names) {
        const OpeningWatch watch(home.path(name));
        // Opening a pipe can block until its other end is opened, so the work runs against a time
        // limit.
        EXPECT_TRUE(endsWithin(
            [&] {
                OwErrLog log;
                log.LogFile(name);
                log.LogLimit(2);
                log.inform("first", "Main");
            },
            std::chrono::seconds(10)))
            << name;
        EXPECT_FALSE(watch.heardAnOpen()) << name;
    }
}

// However large a log has grown, it is kept to its limit, and read a piece at a time.
TEST(ErrorLog, ALogOfAnySizeIsTrimmed)
{
    constexpr int limit = 1000;
    const TemporaryHome home;
    // All lines have the same length: the number is padded to nine digits, and both kinds have
    // four letters. Line n therefore starts at (n - 1) times that length, which the repair below
    // relies on.
    const auto line = [](qint64 number, const char* kind = "INFO") {
        return QByteArray("2026/05/31 15:40:00\tZqBetdesk\t\tMain\t") + kind + "\t0\t" +
               QByteArray::number(number).rightJustified(9, '0') + QByteArray(300, '.') + "\r\n";
    };
    // Past the size that the readers take whole, with a foreign line past the head.
    const qint64 lines = largestReadableFile / line(0).size() + 5000;
    const qint64 foreign = 1000;
    {
        QFile file(home.path("Zq.log"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray piece;
        for (qint64 number = 1; number <= lines; ++number) {
            piece += line(number, number == foreign ? "NOTE" : "INFO");
            // Written in pieces of about a megabyte, so that the test does not hold the whole log
            // either. That would raise the memory peak measured below and hide what the trimming
            // takes.
            if (piece.size() > (1 << 20) || number == lines) {
                ASSERT_EQ(file.write(piece), piece.size());
                piece.clear();
            }
        }
    }
    ASSERT_GT(QFileInfo(home.path("Zq.log")).size(), largestReadableFile);

    const QByteArray before = home.md5Of("Zq.log");
    OwErrLog refusing;
    refusing.LogFile("Zq.log");
    refusing.LogLimit(limit);
    testing::internal::CaptureStderr();
    // One foreign line, far from the start, is enough to have the whole file refused.
    refusing.inform("refused", "Main");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("LogFile\tERROR\t75\t"));
    EXPECT_EQ(home.md5Of("Zq.log"), before);

    {
        QFile file(home.path("Zq.log"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek((foreign - 1) * line(0).size()));
        ASSERT_EQ(file.write(line(foreign)), line(0).size());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is the highest use in the life of the process and does not fall again, so the
    // difference shows only what the trimming needs beyond the earlier peak.
    const long peakBefore = usage.ru_maxrss;
    OwErrLog log;
    log.LogFile("Zq.log");
    log.LogLimit(limit);
    log.inform("last", "Main");
    getrusage(RUSAGE_SELF, &usage);

    const QStringList kept = home.logLines();
    ASSERT_EQ(kept.size(), limit);
    const auto description = [](qint64 number) {
        return "Main|INFO|0|" + QString::number(number).rightJustified(9, u'0') + QString(300, u'.');
    };
    // The new line takes one of the 1000 places, so 999 old ones stay: from lines - 998, which is
    // lines - limit + 2, up to lines.
    EXPECT_EQ(kept.first(), description(lines - limit + 2));
    EXPECT_EQ(kept[limit - 2], description(lines));
    EXPECT_EQ(kept.last(), "Main|INFO|0|last");
    // Kilobytes: far less than the log, which would be held whole.
    EXPECT_LT(usage.ru_maxrss - peakBefore, 16 * 1024);
}

TEST(ErrorLog, TakesALogOfItsOwnOrANewFile)
{
    const TemporaryHome home;
    // A blank line, a negative error number and an empty description must all still pass as parts
    // of a log.
    home.writeText("old.log", "2026/05/31 15:40:00\tZqBetdesk\t\tMain\tINFO\t0\t起動しました\r\n\r\n"
                              "2026/05/31 15:41:00\tZqWatchlist\tfrmZqWatchlist\tDBOpn\tERROR\t-3050\t\r\n");
    home.writeText("empty.log", "");
    for (const char* name : {"old.log", "empty.log", "new.log"}) {
        OwErrLog log;
        log.LogFile(name);
        log.LogLimit(2);
        testing::internal::CaptureStderr();
        log.inform("next", "Main");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name;
        EXPECT_EQ(home.logLines(name).last(), "Main|INFO|0|next") << name;
    }
    EXPECT_EQ(home.logLines("old.log").size(), 2);
}

TEST(ErrorLog, WithoutAUsableFileStandardErrorGetsTheLine)
{
    const TemporaryHome home;
    OwErrLog log;
    testing::internal::CaptureStderr();
    // One line comes before a file is named, the other after one whose folder does not exist.
    log.Report({13, "early"}, "GetIniFile");
    log.LogFile(R"(x:\missing\Zq.log)");
    log.inform("homeless", "Main");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), AllOf(HasSubstr("early"), HasSubstr("homeless")));
}

TEST(ErrorLog, TwoProgramsLoseNoLineWhileTheLogIsTrimmed)
{
    constexpr int linesEach = 300;
    const TemporaryHome home;
    // The file starts at its limit of 600 lines, so the new lines of both processes keep pushing
    // old ones out while the other writes.
    home.writeText(
        "Zq.log",
        QString("2026/05/31 15:40:00\tZqBetdesk\t\tMain\tINFO\t0\told\r\n").repeated(2 * linesEach));
    OwErrLog log;
    log.LogFile("Zq.log");
    log.LogLimit(2 * linesEach);

    // Both processes run the loop below with the same numbers; the procedure name keeps their
    // lines apart.
    const pid_t other = fork();
    for (int line = 0; line < linesEach; ++line)
        log.inform(QString::number(line), other == 0 ? "Child" : "Parent");
    // _exit skips the destructors, so the child neither removes the home folder that the parent
    // still uses nor goes on to run the remaining tests.
    if (other == 0)
        _exit(0);
    waitpid(other, nullptr, 0);

    QStringList lines = home.logLines();
    // The old lines are all alike and the new ones all differ, so a duplicate means that several
    // old lines are left in place of new ones.
    EXPECT_EQ(lines.removeDuplicates(), 0);
    EXPECT_EQ(lines.filter("|INFO|").size(), 2 * linesEach);
}

} // namespace
} // namespace zq::test
