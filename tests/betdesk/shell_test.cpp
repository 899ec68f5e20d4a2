/*
 * Drives the frmZqBetdesk window through its timers, menu actions, tray icon and a pipe that plays
 * the parent process. SetUp hands the read end of the pipe to the services before load(); a test
 * then writes text with parentWrites() and fires timPipe by hand to have it read. Results are
 * judged by the ended signals counted in endings, the rows in PAT通信tbl, the stored placements and
 * the log. The last test replaces window and boxes with real ones and lets the event loop run
 * instead.
 */
#include "platform/system/placement.h"
#include "tests/betdesk/desk_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <unistd.h>

namespace zq::betdesk {
namespace {

// The icon is looked up afresh at each call, so nullptr tells a test that no such top-level widget
// is left.
QWidget* trayIcon()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::ranges::find(windows, u"TaskTrayControl"_s, &QObject::objectName);
    return found == windows.end() ? nullptr : *found;
}

class Shell : public DeskTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(pipe(m_pipe), 0);
        services.pipe.PipeOpen(m_pipe[0]);
        load();
        QObject::connect(&*window, &frmZqBetdesk::ended, [this] { ++endings; });
    }

    void TearDown() override { close(m_pipe[1]); }

    void parentWrites(std::string_view text) const
    {
        ASSERT_EQ(write(m_pipe[1], text.data(), text.size()), std::ssize(text));
    }

    // Insertion order matters: closing has to leave 2 before 99.
    QStringList requests() const { return sql("SELECT MODE FROM PAT通信tbl ORDER BY rowid"); }

    const SettingsSection mainPlacement{betdeskTitle, "frmZqBetdesk_Settings"};
    int endings = 0;

private:
    int m_pipe[2] = {};
};

TEST_F(Shell, EveryWayOfClosingOnlyHidesAndTheLeftButtonBringsItBack)
{
    const std::function<void()> ways[] = {[&] { window->close(); },
                                          [&] { desk->control<QAction>("mnuQuit").trigger(); },
                                          [&] { desk->control<QAction>("tlbQuit").trigger(); }};
    // The check after the right click also proves that the way tried in the round before hid the
    // window; the check after the loop covers the last way.
    for (const auto& closeWindow : ways) {
        QTest::mouseClick(trayIcon(), Qt::RightButton);
        EXPECT_FALSE(window->isVisible());
        QTest::mouseClick(trayIcon(), Qt::LeftButton);
        EXPECT_TRUE(window->isVisible());
        closeWindow();
    }
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    tick("timOddsToDB");
    tick("timOddsToDB");
    EXPECT_EQ(text("stbStatus"), "ベットを追加します");
    EXPECT_EQ(endings, 0);
    EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(Shell, ThePlacementIsKeptOnTheScreenAndNoSmallerThanStandard)
{
    // Sizes below 9600 by 7200 are raised to it, and a position off the screen sends both
    // coordinates to 0: -100 and 450000 become 0 and 0 while 10500 by 7500 stays.
    const std::pair<Placement, Placement> cases[] = {
        {{300, 450, 10500, 7500}, {300, 450, 10500, 7500}},
        {{-100, 450000, 10500, 7500}, {0, 0, 10500, 7500}},
        {{450000, -100, 3000, 3000}, {0, 0, 9600, 7200}},
    };
    for (const auto& [stored, expected] : cases) {
        savePlacement(mainPlacement, stored);
        open();
        window->close();
        EXPECT_EQ(loadPlacement(mainPlacement), expected) << stored.left;
    }

    window->ProcView();
    place(*window, {600, 600, 12000, 9000});
    window->showMaximized();
    window->ProcView();
    EXPECT_TRUE(window->isMaximized());
    desk->control<QAction>("mnuDefault").trigger();
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(placementOf(*window), Placement());
}

TEST_F(Shell, EndIsFoundAcrossReadsAndShutsDownOnce)
{
    place(*window, {150, 300, 9900, 7500});
    // Together the pieces read endxxEND: lower case does not count, the empty piece fires the
    // timer with nothing new to read, and the word is complete once D arrives.
    for (const char* piece : {"end", "xxE", "", "N"}) {
        parentWrites(piece);
        tick("timPipe");
        EXPECT_EQ(endings, 0);
    }
    parentWrites("D\r\n");
    tick("timPipe");
    window->close();

    EXPECT_EQ(endings, 1);
    EXPECT_THAT(requests(), ElementsAre("2", "99"));
    EXPECT_THAT(home.logLines(), ElementsAre("|INFO|0|終了しました"));
    EXPECT_EQ(loadPlacement({betdeskName, "Settings"}), (Placement{150, 300, 9900, 7500}));
    EXPECT_EQ(loadPlacement(mainPlacement).width, 9900);
    EXPECT_EQ(trayIcon(), nullptr);
}

TEST_F(Shell, AStoreThatCannotBeWrittenDoesNotCostTheClosingRows)
{
    // A folder under the name of the settings file makes saving the placement fail.
    QDir().mkpath(home.path("settings.ini"));
    window->close();
    EXPECT_EQ(endings, 0);
    parentWrites("END");
    tick("timPipe");
    EXPECT_THAT(requests(), ElementsAre("2", "99"));
}

TEST_F(Shell, ItEndsEvenWhenTheClosingRowsCannotBeWritten)
{
    sql("DROP TABLE PAT通信tbl");
    parentWrites("END");
    tick("timPipe");
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(errorsLogged().back().startsWith("ProcEnd|"));
}

TEST_F(Shell, EndClosesAnOpenBoxAndLeavesTheProposalsThatItWasAbout)
{
    window.reset();
    DialogMessageBoxes realBoxes(betdeskTitle);
    Services running(realBoxes, services.clock);
    running.settings = services.settings;
    running.pipe = services.pipe;
    frmZqBetdesk realWindow(running);
    // An end signalled while a box is still open adds 100, so a total of 1 proves both a single
    // end and a closed box.
    QObject::connect(&realWindow, &frmZqBetdesk::ended, [&] { endings += realBoxes.isAnyOpen() ? 100 : 1; });
    sql("INSERT INTO T分析結果テーブル (レースキー, 種類, 買い目) VALUES ('05262311', '1', '1'), "
        "('08263111', '1', '2')");

    QTimer parent;
    // END may be sent once the box is up, so a timer polls for it and stops after the first hit.
    parent.callOnTimeout([&] {
        if (QApplication::activeModalWidget()) {
            parentWrites("END");
            parent.stop();
        }
    });
    parent.start(10);
    ASSERT_TRUE(test::waitUntil([&] { return endings > 0; }));
    EXPECT_EQ(endings, 1);
    EXPECT_THAT(requests(), ElementsAre("2", "99"));
    EXPECT_THAT(sql("SELECT 買い目 FROM T分析結果テーブル"), ElementsAre("1", "2"));
}

} // namespace
} // namespace zq::betdesk
