/*
 * Runs the demo program as a child process inside a temporary folder and checks how it ends and
 * what it leaves behind. The fixture prepares the environment, each test adds its own variables,
 * and only then does start() hand that environment to the process. One test plays a run to its end
 * and searches the files and the output for the credentials it passed in; the other interrupts a
 * running demo and checks its log, its database and its remaining processes.
 */
#include "platform/system/files.h"
#include "tests/support/sqlite.h"
#include "tests/support/support.h"

#include <QDirIterator>
#include <QProcess>

#include <csignal>
#include <unistd.h>

namespace zq::test {
namespace {

using testing::ContainsRegex;
using testing::IsEmpty;

class Demo : public testing::Test {
protected:
    Demo()
    {
        // Both folders lie under the temporary one, so files written there turn up in
        // filesBelow().
        for (const char* variable : {"HOME", "TMPDIR"}) {
            QDir().mkpath(machine.path(variable));
            environment.insert(variable, machine.path(variable));
        }
        demo.setProcessChannelMode(QProcess::MergedChannels);
        // A process group of its own, as a terminal would give it.
        demo.setChildProcessModifier([] { setpgid(0, 0); });
    }

    void start(const QStringList& arguments)
    {
        demo.setProcessEnvironment(environment);
        demo.start(DEMO, arguments);
    }

    QStringList filesBelow(const QString& folder) const
    {
        QStringList files;
        // Hidden files count too, since programs often keep settings under names with a leading
        // dot.
        for (QDirIterator walk(machine.path(folder), QDir::Files | QDir::Hidden,
                               QDirIterator::Subdirectories);
             walk.hasNext();)
            files << walk.next();
        return files;
    }

    QStringList programsStillRunning() const
    {
        QStringList programs;
        // Numeric names in /proc are process ids. A process counts when its working directory lies
        // in sample-home, whoever its parent is; one whose link cannot be read yields an empty
        // target and is passed over.
        for (const QFileInfo& process : QDir("/proc").entryInfoList({"[0-9]*"}, QDir::Dirs))
            if (QFile::symLinkTarget(process.filePath() + "/cwd").startsWith(machine.path("sample-home")))
                programs << QFile::symLinkTarget(process.filePath() + "/exe");
        return programs;
    }

    // Declared before the process and so destroyed after it: QProcess kills a demo that is still
    // running before this object goes.
    const TemporaryHome machine;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess demo;
};

TEST_F(Demo, AWholeRunLeavesNoCredentialInAnyFileOrOutput)
{
    const QMap<QString, QString> credentials = {{"ZQ_PRACTICE_INET_ID", "inet7Qx2Lm"},
                                                {"ZQ_PRACTICE_MEMBER_NO", "member5Rk9Tz"},
                                                {"ZQ_PRACTICE_PASSWORD", "pin3Vw8Hd"},
                                                {"ZQ_PRACTICE_P_ARS_NO", "pars6Jb4Nc"}};
    for (const auto& [variable, secret] : credentials.asKeyValueRange())
        environment.insert(variable, secret);
    start({machine.path(), "--play"});
    ASSERT_TRUE(demo.waitForFinished(170'000)) << demo.readAll().toStdString();
    const QByteArray output = demo.readAll();
    ASSERT_EQ(demo.exitCode(), 0) << output.toStdString();
    // The receipt must be the last line: "\nreceipt 7: 15 bets, 1500 yen\n" matches, but further
    // text after it does not.
    EXPECT_THAT(output.toStdString(), ContainsRegex("\nreceipt [0-9]+: 15 bets, [0-9]+ yen\n$"));
    EXPECT_THAT(programsStillRunning(), IsEmpty());
    EXPECT_THAT(filesBelow("HOME"), IsEmpty());

    // Stored before the walk, so the loop searches the output like any other file.
    machine.writeBytes("output", output);
    for (const QString& file : filesBelow({})) {
        // Without the zero bytes, a secret in UTF-16 is found as well.
        const QByteArray content = readFile(file).replace('\0', QByteArray());
        for (const QString& secret : credentials)
            EXPECT_FALSE(content.contains(secret.toLatin1())) << secret << " stands in " << file;
    }
}

TEST_F(Demo, CtrlCEndsEverythingInGoodOrder)
{
    // The windows stay off screen all the same.
    environment.insert("DISPLAY", ":none");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    start({machine.path()});
    const auto logged = [&](const char* text) {
        return machine.readText("sample-home/Zq.log").contains(text);
    };
    ASSERT_TRUE(
        waitUntil([&] { return logged("一覧表示完了") && logged(" 起動しました"); }, std::chrono::minutes(2)))
        << demo.readAll().toStdString();

    // A negative id signals a whole process group. The group's id equals the demo's process id
    // because the child called setpgid(0, 0).
    kill(-static_cast<pid_t>(demo.processId()), SIGINT);
    ASSERT_TRUE(demo.waitForFinished());
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAll().toStdString();
    EXPECT_TRUE(logged("終了しました"));
    EXPECT_THAT(sqlite(machine.path("sample-home/c/Zaqwell/Zq.mdb"), "SELECT MODE FROM PAT通信tbl"),
                IsEmpty());
    EXPECT_THAT(programsStillRunning(), IsEmpty());
}

} // namespace
} // namespace zq::test
