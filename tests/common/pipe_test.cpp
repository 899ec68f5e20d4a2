#include "common/end_request.h"
#include "common/pipe.h"
#include "common/top_most.h"
#include "platform/runtime/cp932.h"
#include "tests/common/fixture.h"

#include <QFile>
#include <QTimer>
#include <QWidget>

#include <sys/wait.h>
#include <unistd.h>

namespace zq::test {
namespace {

struct Pipe : testing::Test {
    void send(const QString& text) const
    {
        const QByteArray bytes = cp932::encode(text);
        ASSERT_EQ(write(writeEnd, bytes.constData(), bytes.size()), bytes.size());
    }

    TemporaryHome home;
    qint64 processId = -1;
    int writeEnd = -1;
    mdlPipeClient client;
};

TEST_F(Pipe, AStartedProgramReadsWhatIsWrittenUpToItsEnd)
{
    home.writeScript("c/my tools/reader", "cat > \"$1\"");
    ASSERT_TRUE(ExecPipe(R"("C:\my tools\reader" "a b;$x")", processId, writeEnd));
    const auto id = static_cast<pid_t>(processId);
    EXPECT_EQ(getpgid(id), id);

    send("終了END");
    close(writeEnd);
    EXPECT_EQ(waitpid(id, nullptr, 0), id);
    EXPECT_EQ(home.readText("a b;$x"), "終了END");
}

TEST_F(Pipe, WaitingLetsTheCallersTimersRun)
{
    home.writeScript("reader", "read line; echo $line > got");
    QTimer::singleShot(0, [this] { send("END\n"); });
    EXPECT_TRUE(ExecPipe("reader", processId, writeEnd, defaultShowMode, true));
    EXPECT_EQ(home.readText("got"), "END\n");
}

TEST_F(Pipe, StandardInputIsReadOnceAndWithoutWaiting)
{
    // Even a failed start makes the pipe this process's standard input.
    EXPECT_FALSE(ExecPipe("no-such-program", processId, writeEnd));
    EXPECT_EQ(processId, 0);
    client.PipeOpen();
    int otherEnd = -1;
    ExecPipe({}, processId, otherEnd);

    EXPECT_EQ(client.PipeRead(), "");
    send("表EN");
    EXPECT_EQ(client.PipeRead(), "表EN");
    EXPECT_EQ(client.PipeRead(), "");
    send("D");
    close(writeEnd);
    EXPECT_EQ(client.PipeRead(), "D");
    EXPECT_EQ(client.PipeRead(), "");
}

TEST_F(Pipe, AClosedInputGivesNothingAndAFileIsLeftAlone)
{
    ExecPipe({}, processId, writeEnd);
    client.PipeOpen();
    send("END");
    client.PipeClose();
    EXPECT_EQ(client.PipeRead(), "");

    QFile file(home.writeText("input", "END"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // As when there was no standard input, and a library's connection got its number.
    dup2(file.handle(), STDIN_FILENO);
    client.PipeOpen();
    EXPECT_EQ(client.PipeRead(), "");
    client.PipeClose();
    EXPECT_EQ(QFile::symLinkTarget("/proc/self/fd/0"), file.fileName());
}

struct EndRequest : WithServices {
    void parentWrites(const QByteArray& bytes) const
    {
        ASSERT_EQ(write(writeEnd, bytes.constData(), bytes.size()), bytes.size());
    }

    qint64 processId = -1;
    int writeEnd = -1;
};

TEST_F(EndRequest, IsFoundAlsoWhenItArrivesInPieces)
{
    ExecPipe({}, processId, writeEnd);
    services.pipe.PipeOpen();
    for (const char* piece : {"E", "N", "d", "ENE", "N"}) {
        parentWrites(piece);
        pollEndRequest(services);
        EXPECT_FALSE(services.EndRequested) << piece;
    }
    parentWrites("D");
    pollEndRequest(services);
    EXPECT_TRUE(services.EndRequested);
    services.pipe.PipeClose();
    close(writeEnd);
}

TEST(TopMost, LeavesTheWindowShownOrHidden)
{
    for (const bool visible : {false, true}) {
        QWidget window;
        window.setVisible(visible);
        SetTopMost(window);
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(window.isVisible(), visible);
    }
}

} // namespace
} // namespace zq::test
