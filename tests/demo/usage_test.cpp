#include "tests/support/support.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest-spi.h>

namespace zq::test {
namespace {

using namespace std::chrono_literals;

// Time enough for the slowest build on a busy machine to start a program and print a few lines. A program
// that ignores --help may never end by itself: it waits for END, or shows its window.
constexpr std::chrono::milliseconds answerBound = 60s;

// Expects the program to print its usage and exit 0, within the bound; one that does not is stopped.
void expectUsage(const QString& program, const QStringList& arguments, const QString& usage,
                 std::chrono::milliseconds bound = answerBound)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(static_cast<int>(bound.count()))) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program << " did not answer " << arguments.join(u' ') << " within " << bound.count()
                      << " ms";
        return;
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program;
    EXPECT_EQ(process.exitCode(), 0) << program;
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(output.startsWith(usage)) << program << ": " << output;
}

// A folder that the answer must leave as it was: the programs' current and home folder.
TEST(Usage, EveryProgramThatTakesArgumentsAnswersHelpAndDoesNothingElse)
{
    const TemporaryHome home;
    for (const QString& program : QString(PROGRAMS).split(u'|')) {
        expectUsage(program, {"--help"}, "usage: ");
        EXPECT_THAT(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                    testing::IsEmpty())
            << program;
    }
    QProcess demo;
    demo.start(DEMO, {"--hlep"});
    ASSERT_TRUE(demo.waitForFinished(static_cast<int>(answerBound.count())));
    EXPECT_EQ(demo.exitCode(), 2);

    for (const QString& script : QDir(SCRIPTS).entryList(QDir::Files))
        expectUsage("bash", {SCRIPTS "/" + script, "--help"}, "usage: scripts/" + script + ' ');
}

TEST(Usage, AProgramThatIgnoresHelpFailsTheTestWithinTheBound)
{
    const TemporaryHome home;
    const QString ignoring =
        home.writeScript("ignoring", "echo started > " + home.path("ran") + "; exec sleep 600");
    EXPECT_NONFATAL_FAILURE(expectUsage(ignoring, {"--help"}, "usage: ", 2s), "did not answer --help within");
    EXPECT_EQ(home.readText("ran"), "started\n");
}

} // namespace
} // namespace zq::test
