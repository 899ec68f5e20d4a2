#include "tests/support/support.h"

#include <QDir>
#include <QProcess>

namespace zq::test {
namespace {

struct Answer {
    int exitCode = -1;
    QString output;
};

Answer ask(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput())};
}

// A folder that the answer must leave as it was: the programs' current and home folder.
TEST(Usage, EveryProgramThatTakesArgumentsAnswersHelpAndDoesNothingElse)
{
    const TemporaryHome home;
    for (const QString& program : QString(PROGRAMS).split(u'|')) {
        const Answer answer = ask(program, {"--help"});
        EXPECT_EQ(answer.exitCode, 0) << program;
        EXPECT_TRUE(answer.output.startsWith("usage: ")) << program << ": " << answer.output;
        EXPECT_THAT(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                    testing::IsEmpty())
            << program;
    }
    EXPECT_EQ(ask(DEMO, {"--hlep"}).exitCode, 2);

    for (const QString& script : QDir(SCRIPTS).entryList(QDir::Files)) {
        const Answer answer = ask("bash", {SCRIPTS "/" + script, "--help"});
        EXPECT_EQ(answer.exitCode, 0) << script;
        EXPECT_TRUE(answer.output.startsWith("usage: scripts/" + script + ' '))
            << script << ": " << answer.output;
    }
}

} // namespace
} // namespace zq::test
