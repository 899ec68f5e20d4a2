#include "family/error_log.h"
#include "tests/support/support.h"

#include <sys/wait.h>
#include <unistd.h>

namespace zq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(ErrorLog, ATrappedErrorIsOneLine)
{
    const TemporaryHome home;
    OwErrLog log([] { return QDateTime({2026, 5, 31}, {15, 40}); });
    log.LogFile("Zq.log");
    log.ProgramName("ZqBetdesk");
    log.FormName("frmZqBetdesk");
    EXPECT_TRUE(log.trap("Quiet", [] {}));
    EXPECT_EQ(log.trap("DBOpn", -1, []() -> int { throw Error(3050, "一行目\r\n二行目"); }), -1);
    EXPECT_EQ(home.readText("Zq.log"),
              "2026/05/31 15:40:00\tZqBetdesk\tfrmZqBetdesk\tDBOpn\tERROR\t3050\t一行目 二行目\r\n");
}

TEST(ErrorLog, TheOldestLinesGo)
{
    const TemporaryHome home;
    OwErrLog log;
    log.LogFile("Zq.log");
    log.LogLimit(2);
    for (const char* text : {"a long first line", "2", "3"})
        log.inform(text, "Main");
    EXPECT_THAT(home.logLines(), ElementsAre("Main|INFO|0|2", "Main|INFO|0|3"));
}

TEST(ErrorLog, WithoutAUsableFileStandardErrorGetsTheLine)
{
    const TemporaryHome home;
    OwErrLog log;
    testing::internal::CaptureStderr();
    log.Report({13, "early"}, "GetIniFile");
    log.LogFile(R"(x:\missing\Zq.log)");
    log.inform("homeless", "Main");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), AllOf(HasSubstr("early"), HasSubstr("homeless")));
}

TEST(ErrorLog, TwoProgramsLoseNoLineWhileTheLogIsTrimmed)
{
    constexpr int linesEach = 300;
    const TemporaryHome home;
    home.writeText("Zq.log", QString("old\r\n").repeated(2 * linesEach));
    OwErrLog log;
    log.LogFile("Zq.log");
    log.LogLimit(2 * linesEach);

    const pid_t other = fork();
    for (int line = 0; line < linesEach; ++line)
        log.inform(QString::number(line), other == 0 ? "Child" : "Parent");
    if (other == 0)
        _exit(0);
    waitpid(other, nullptr, 0);

    QStringList lines = home.logLines();
    EXPECT_EQ(lines.removeDuplicates(), 0);
    EXPECT_EQ(lines.filter("|INFO|").size(), 2 * linesEach);
}

} // namespace
} // namespace zq::test
