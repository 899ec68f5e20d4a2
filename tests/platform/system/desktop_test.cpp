/*
 * Tries window placement, program starting, the single-instance lock and the message boxes with
 * real processes, signals and modal dialogs. Tests that touch the store, scripts or locks first
 * create a TemporaryHome, so relative names land in a fresh folder. Started scripts create a file
 * named alive and run until the test removes it. A modal box blocks its caller, so the code that
 * inspects it is queued on a zero timer before show is called.
 */
#include "platform/system/message_box.h"
#include "platform/system/placement.h"
#include "platform/system/processes.h"
#include "platform/system/single_instance.h"
#include "tests/support/support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace zq::test {
namespace {

TEST(Placement, SurvivesTheStoreInTwips)
{
    const TemporaryHome home;
    const SettingsSection section("Zq チケットデスク", "frm_Settings");
    QWidget window;
    window.move(10, 20);
    window.resize(700, 500);
    savePlacement(section, placementOf(window));
    // A pixel is 15 twips here, so a width of 700 is stored as 10500.
    EXPECT_EQ(section.read("MainWidth"), "10500");

    // A height that is no number falls back to 480 alone; position and width still come from the
    // store.
    section.write({{"MainHeight", "tall"}});
    QWidget next;
    place(next, loadPlacement(section));
    EXPECT_EQ(QRect(next.pos(), next.size()), QRect(10, 20, 700, 480));
    EXPECT_EQ(loadPlacement({"Other", "frm_Settings"}), Placement());
}

TEST(Processes, AProgramInTheCurrentFolderStartsAndIsListedWhileItLives)
{
    const TemporaryHome home;
    // The semicolon and the space would split the name if it reached a shell unquoted.
    const QString name = QString("a;b %1.exe").arg(getpid() % 100000);
    EXPECT_FALSE(startProgram(name));

    home.writeScript(name, "touch alive; while [ -e alive ]; do sleep 0.02; done");
    ASSERT_TRUE(startProgram(name));
    ASSERT_TRUE(waitUntil([] { return QFile::exists("alive"); }));
    EXPECT_TRUE(runningPrograms().contains(name));
    QFile::remove("alive");
    EXPECT_TRUE(waitUntil([&] { return !runningPrograms().contains(name); }));
}

TEST(SingleInstance, AKilledProgramLeavesNoLock)
{
    const TemporaryHome home;
    const pid_t first = fork();
    if (first == 0) {
        const SingleInstanceLock lock("Program");
        // Stopping here keeps the lock held. WUNTRACED lets the parent's waitpid return at this
        // stop, so its check cannot come before the lock is taken.
        raise(SIGSTOP);
        _exit(0);
    }
    waitpid(first, nullptr, WUNTRACED);
    EXPECT_TRUE(SingleInstanceLock("Program").anotherInstanceRuns());
    // SIGKILL runs no destructor in the child, so only the system can release the lock.
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    EXPECT_FALSE(SingleInstanceLock("Program").anotherInstanceRuns());
}

TEST(SingleInstance, AProgramThatWeStartedInheritsNoLock)
{
    const TemporaryHome home;
    home.writeScript("child.exe", "touch alive; while [ -e alive ]; do sleep 0.02; done");
    {
        // The lock's scope ends while the script still runs, so a lock that the script had
        // inherited would show up in the check below.
        const SingleInstanceLock lock("Program");
        ASSERT_TRUE(startProgram("child.exe"));
        ASSERT_TRUE(waitUntil([] { return QFile::exists("alive"); }));
    }
    EXPECT_FALSE(SingleInstanceLock("Program").anotherInstanceRuns());
    QFile::remove("alive");
}

TEST(MessageBoxes, AQuestionIsAnsweredInJapaneseAndClosingMeansNo)
{
    DialogMessageBoxes boxes("題名");
    const auto askAnd = [&](const std::function<void(QMessageBox&)>& act) {
        // The timer fires inside the dialog's own event loop, when the box is already the active
        // modal widget. Capturing act by reference works because show returns only after the box
        // has closed.
        QTimer::singleShot(0, [&] { act(*qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); });
        return boxes.show({.text = "<b>質問</b>", .buttons = Message::Buttons::YesNo});
    };
    const auto pressYes = [](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "題名");
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "はい(&Y)");
        box.button(QMessageBox::Yes)->click();
    };
    EXPECT_EQ(askAnd(pressYes), Answer::Yes);
    EXPECT_EQ(askAnd(&QWidget::close), Answer::No);
}

// Where the first choice would do what cannot be undone, Enter must not choose it.
TEST(MessageBoxes, ACautiousQuestionHasItsLastChoiceAsTheDefault)
{
    DialogMessageBoxes boxes("題名");
    for (const bool cautious : {false, true}) {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                      box->button(cautious ? QMessageBox::Cancel : QMessageBox::Ok));
            // The key goes to the box and not to a certain button, so the answer depends on the
            // default.
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(boxes.show({.text = "再送信しますか？",
                              .buttons = Message::Buttons::OkCancel,
                              .cautiousDefault = cautious}),
                  cautious ? Answer::Cancel : Answer::Ok);
    }
}

// The caption, which may name a file, shares the title bar with the window manager's icon and buttons.
TEST(MessageBoxes, ALongCaptionIsNotCutOff)
{
    DialogMessageBoxes boxes("題名");
    const QString caption = "題名 - データベース最適化 (" + QString("フォルダ\\").repeated(4) + "Zq.mdb)";
    int captionWidth = 0;
    int boxWidth = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        captionWidth = box->fontMetrics().horizontalAdvance(caption);
        boxWidth = box->width();
        box->close();
    });
    boxes.show({.text = "短い", .caption = caption});
    EXPECT_GT(boxWidth, captionWidth + 100);
}

} // namespace
} // namespace zq::test
