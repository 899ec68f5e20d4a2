/*
 * Tests the main window through its controls: the shown columns and colours, the filters,
 * rebuilds, sorting, copying, and what is kept from one run to the next. A typical test starts the
 * viewer, changes the database behind its back, works a control and then compares the grid, the
 * boxes and the error lines. Starts with /SKIP keep the stored hits, so changes made directly to
 * them or to the settings can be seen without a rebuild.
 */
#include "tests/watchlist/fixture.h"

#include "platform/system/placement.h"
#include "watchlist/widgets/list_header.h"

#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTest>

namespace zq::watchlist {
namespace {

class Window : public ViewerTest {
protected:
    QStringList entries(const QString& name) const
    {
        QStringList texts;
        for (int index = 0; index < control<QComboBox>(name).count(); ++index)
            texts += control<QComboBox>(name).itemText(index);
        return texts;
    }

    QString textOf(const QString& combo) const { return control<QComboBox>(combo).currentText(); }

    QStringList venues() const
    {
        // Hidden options are left out, so the result depends on the window being shown.
        QStringList captions;
        for (const auto* option : control("fraBa").findChildren<QRadioButton*>())
            if (option->isVisible())
                captions += option->text();
        return captions;
    }

    QPoint centreOf(int row, const QString& item) const
    {
        return grid().visualRect(grid().model()->index(row, columnOf(item))).center();
    }

    // The colour on the screen, beside the cell's text.
    QString paintOf(int row, const QString& item) const
    {
        const QModelIndex cell = grid().model()->index(row, columnOf(item));
        // The rectangle of a cell lies inside the grabbed picture only once the cell is in view,
        // so scrolling comes before visualRect is asked.
        grid().scrollTo(cell);
        return grid()
            .viewport()
            ->grab()
            .toImage()
            .pixelColor(grid().visualRect(cell).topLeft() + QPoint(1, 1))
            .name();
    }

    void dragEdge(const QString& item, int pixels) const
    {
        QHeaderView* header = grid().horizontalHeader();
        // The right edge of a column is one pixel before the start of the next one.
        const QPoint edge(header->sectionViewportPosition(columnOf(item) + 1) - 1, 5);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
        QTest::mouseMove(header->viewport(), edge + QPoint(pixels, 0));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(pixels, 0));
    }
};

TEST(Headings, BreakBetweenWords)
{
    const std::pair<int, QString> cases[] = {
        {3, "開催/場所"}, {4, "基準/オッズ"}, {4, "直前/パドック/指数"}, {2, "コメ/ント"}, {3, "騎手印"}};
    for (const auto& [width, lines] : cases) {
        const auto fits = [most = width](const QString& line) { return line.size() <= most; };
        // The slashes mark the expected breaks. They are removed and have to come back at the same
        // places: at width 4, 基準オッズ breaks where the kanji end, while コメント at width 2 is split
        // inside the word because it has no better place.
        EXPECT_EQ(wrapHeading(QString(lines).remove(u'/'), fits).join(u'/'), lines);
    }
}

TEST_F(Window, ShowsTheHitsInRaceOrder)
{
    ASSERT_TRUE(start());
    QStringList firstRow;
    for (const QString& item : headings())
        firstRow += item + u'=' + column(item)[0];
    // The marks 12341 of アオゾラ appear as ◎○▲注☆, and 99.95 appears as 100.0.
    EXPECT_EQ(firstRow.join(u' '),
              "開催場所=中山 R=05 馬番=01 馬名=アオゾラ 騎手印=◎ 情報印=○ IDM印=▲ 総合印=注 激走印=☆ "
              "基準オッズ=2.5 "
              "基準人気順位=1 グループ名=本命 名称=人気馬 勝率=25.0 連対率=35.0 複勝率=50.0 単回収率=100.0 "
              "複回収率=100.0 コメント=軸に,最適| 直前オッズ指数=3.5 直前パドック指数=1.5 直前馬具変更情報=0 "
              "着順=1 "
              "単勝払戻=250 複勝払戻=110");
    // アオゾラ comes twice because it is a hit of both favourites. The odds of 1.15 appear as 1.2.
    EXPECT_THAT(column("基準オッズ"), ElementsAre("2.5", "2.5", "123.4", "1.2", "30.0"));
    EXPECT_FALSE(grid().model()->flags(grid().model()->index(0, 3)) & Qt::ItemIsEditable);
}

TEST_F(Window, PaintsTheNameAndTheRatesAboveTheirThresholds)
{
    // 連対率 is at its threshold, 複勝率 above only that of 勝率, and 100.04 shows as 100.0.
    sql("update お気に入り set 単回収率=100.04 where 名称='人気馬'");
    ASSERT_TRUE(start());
    const auto paints = [&](int row) {
        QStringList colours;
        // White stands for a cell without a colour of its own and is shortened to a dash.
        for (const char* item : {"名称", "勝率", "連対率", "複勝率", "単回収率", "複回収率"})
            colours += paintOf(row, item).replace("#ffffff", "-");
        return colours.join(u' ');
    };
    EXPECT_EQ(paints(0), "#ff8000 #ffcccc - - - -");
    // This row belongs to 大穴's, whose colour 0 leaves the name white. Its 100.06 is painted, while
    // the 100.04 of the row above is not.
    EXPECT_EQ(paints(1), "- - - - #ffe6a8 #ffe6a8");

    // Colour 0 switches off the paint of 勝率, a missing 連対率 counts as more than -1, and 50.0 is now
    // above 49. /SKIP is needed below, as a rebuild would replace the edited hits.
    sql("update 色設定 set 勝率色=0,連対率値=-1,複勝率値=49; update T当日注目馬 set "
        "連対率=NULL,単回収率='多い'");
    ASSERT_TRUE(start("/SKIP"));
    EXPECT_EQ(paints(0), "#ff8000 - #c8e4ff #c8f0c8 - -");
    // All five rows hold the text that is no number, yet it is reported once.
    EXPECT_THAT(errorLines(), ElementsAre(Holds("subHyouji|ERROR|13|")));
}

TEST_F(Window, FiltersNarrowTheList)
{
    ASSERT_TRUE(start());
    EXPECT_THAT(venues(), ElementsAre("全て", "中山", "阪神"));
    EXPECT_THAT(entries("cboGroup"), ElementsAre("全て", "本命", "穴"));
    // 鈴木 is offered although his only favourite is not shown, whereas its group 休止 is missing from
    // the groups.
    EXPECT_THAT(entries("cboUser"), ElementsAre("全て", "佐藤", "山田", "鈴木"));

    click("optBa(2)");
    EXPECT_THAT(column("馬名"), ElementsAre("ミナモ", "ツキヨノパレードー"));
    click("optRace(5)");
    // The race of 阪神 is number 11, so race 5 leaves nothing. The filters work together, and race 5
    // stays chosen when the venue goes back to all.
    EXPECT_THAT(column("馬名"), IsEmpty());
    click("optBa(0)");
    EXPECT_THAT(column("馬番"), ElementsAre("01", "01", "02"));
    choose("cboUser", "山田");
    EXPECT_THAT(column("名称"), ElementsAre("人気馬"));
    choose("cboUser", "全て");
    choose("cboGroup", "穴");
    EXPECT_THAT(entries("cboName"), ElementsAre("全て", "大穴's"));
    choose("cboName", "大穴's");
    EXPECT_THAT(column("名称"), ElementsAre("大穴's", "大穴's"));
    choose("cboGroup", "全て");
    // Names are offered only for a chosen group, so they disappear with it.
    EXPECT_THAT(entries("cboName"), ElementsAre("全て"));

    // Typed text waits for the next redraw, even if it is one of the entries.
    type("cboName", "人気馬");
    type("cboUser", "山田");
    QTest::keyClick(&control("cboUser"), Qt::Key_Return);
    // Still the three rows of race 5, even after Return. The click on all races redraws the list
    // and brings both typed filters into effect.
    EXPECT_EQ(column("名称").size(), 3);
    click("optRace(0)");
    EXPECT_THAT(column("馬名"), ElementsAre("アオゾラ", "ミナモ"));
    EXPECT_THAT(errorLines(), IsEmpty());
}

TEST_F(Window, OffersTheNewestDateAndAtMostThreeVenues)
{
    const QList<demo::Runner> field{{.number = 1, .name = "シグレ", .odds = 2}};
    demo::addRaceCards(database, {{{"07241101", {2024, 3, 18}}, field}, {{"10241101", {2024, 3, 18}}, field}},
                       demo::Period::Current);
    sql("update お気に入り set グループ名=NULL where 名称='人気馬'");
    ASSERT_TRUE(start());
    EXPECT_THAT(entries("cboYmd"), ElementsAre("2024/03/18", "2024/03/17"));
    // Four venues have hits over both days, but only three fit beside the option for all. The
    // newest day alone has two, so the options come from the whole list.
    EXPECT_EQ(venues().size(), 4);
    // The favourite without a group still gives hits, but adds no entry here.
    EXPECT_THAT(entries("cboGroup"), ElementsAre("全て", "穴"));
    EXPECT_THAT(column("馬名"), ElementsAre("シグレ", "シグレ"));
    choose("cboYmd", "2024/03/17");
    EXPECT_EQ(column("馬名").size(), 5);
}

TEST_F(Window, ARaceKeyLocksVenueAndRace)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(start("/RKEY=09241811 /SKIP"));
    menu("mnuUpdateAll");
    click("optBa(0)");
    click("optRace(0)");
    // Neither the full rebuild nor the two options for all lead away from the race of the key.
    EXPECT_THAT(column("馬名"), ElementsAre("ミナモ", "ツキヨノパレードー"));

    pickDay(10);
    // The only race of 10 March is a different one, so the key leaves no hits on that day.
    EXPECT_THAT(boxes.texts(), ElementsAre("2024/03/10の当日注目馬は１件もありません"));
    EXPECT_THAT(column("馬名"), IsEmpty());

    // Race 13 cannot be set as an option. This is logged, but the start still succeeds.
    ASSERT_TRUE(start("/RKEY=09241813 /SKIP"));
    EXPECT_THAT(errorLines(), ElementsAre(Holds("subOptSet|ERROR|")));
}

TEST_F(Window, RebuildsKeepTheFilters)
{
    ASSERT_TRUE(start());
    click("optBa(1)");
    click("optRace(5)");
    choose("cboGroup", "穴");
    sql("update T競走馬データ set 基準オッズ=11");
    menu("mnuUpdatePart");
    EXPECT_THAT(column("基準オッズ"), ElementsAre("11.0", "11.0"));
    // Every runner now has odds of 11, but only the two hits within the filters were rebuilt. The
    // other three keep their old odds.
    EXPECT_THAT(hits("基準オッズ"), ElementsAre("2.5", "11", "11", "1.15", "30"));

    sql("update お気に入り set 表示=0");
    menu("mnuUpdatePart");
    EXPECT_THAT(boxes.shown, IsEmpty());
    menu("mnuUpdateAll");
    EXPECT_THAT(boxes.texts(), ElementsAre("当日注目馬は１件もありません"));
    EXPECT_THAT(entries("cboYmd"), IsEmpty());
    // The list of dates is empty, yet the date and the group stay in their boxes, and the rebuild
    // below uses them again.
    EXPECT_EQ(textOf("cboYmd") + textOf("cboGroup"), "2024/03/17穴");

    // This also turns on 全馬, which is a hit for every runner. The group filter keeps its rows out
    // of the list.
    sql("update お気に入り set 表示=-1");
    menu("mnuUpdateAll");
    EXPECT_THAT(venues(), ElementsAre("全て", "中山", "阪神"));
    EXPECT_THAT(column("馬名"), ElementsAre("アオゾラ", "コモレビステップ"));
}

TEST_F(Window, APickedDayIsBuiltAndStaysTheDayOfLaterRebuilds)
{
    ASSERT_TRUE(start());
    choose("cboUser", "山田");
    pickDay(10);
    EXPECT_FALSE(control("MonthView1").isVisible());
    EXPECT_THAT(entries("cboYmd"), ElementsAre("2024/03/10"));
    // Picking a day drops the earlier filters, otherwise ヤマビコ, a hit only of 佐藤's favourite, would
    // be missing.
    EXPECT_EQ(textOf("cboUser"), "全て");
    EXPECT_THAT(column("単勝払戻"), ElementsAre("400", "0"));
    menu("mnuUpdateAll");
    EXPECT_THAT(column("馬名"), ElementsAre("ハルカゼ", "ヤマビコ"));

    pickDay(9);
    EXPECT_THAT(boxes.texts(), ElementsAre("2024/03/09の当日注目馬は１件もありません"));
    EXPECT_THAT(column("馬名"), IsEmpty());
}

TEST_F(Window, TakesNoInputDuringARebuildAndClosesOnlyAfterIt)
{
    ASSERT_TRUE(start());
    // With no favourite shown the rebuild ends in a box, and its answer is the place from which
    // the test acts while the rebuild is still running.
    sql("update お気に入り set 表示=0");
    boxes.answer = [&](const Message&) {
        click("Command2");
        EXPECT_FALSE(window->close());
        return Answer::Ok;
    };
    menu("mnuUpdateAll");
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(control("MonthView1").isHidden());
    // The refused close is not forgotten: the window closes by itself once the rebuild is over.
    EXPECT_TRUE(test::waitUntil([&] { return !window->isVisible(); }));
}

// Seen from inside the work, as the list changes, and after it.
TEST_F(Window, ShowsTheBusyPointerWhileItDrawsSortsAndCopiesTheList)
{
    ASSERT_TRUE(start());
    QStringList seen;
    const auto look = [&] {
        const QCursor* pointer = QGuiApplication::overrideCursor();
        seen += pointer && pointer->shape() == Qt::WaitCursor ? "busy" : "idle";
    };
    const auto* list = grid().model();
    // The window is the context of these connections, so they end with it. This matters most for
    // the clipboard, which outlives the test.
    QObject::connect(list, &QAbstractItemModel::modelReset, window.get(), look);
    QObject::connect(list, &QAbstractItemModel::dataChanged, window.get(), look);
    QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, window.get(), look);
    const auto afterwards = [&](const std::function<void()>& action) {
        seen.clear();
        action();
        look();
        return seen;
    };

    // A redraw changes the list twice, a sort once, and a copy changes the clipboard once. The
    // last entry is the look after the action.
    EXPECT_THAT(afterwards([&] { choose("cboYmd", "2024/03/17"); }), ElementsAre("busy", "busy", "idle"));
    EXPECT_THAT(afterwards([&] { clickHeading("馬名"); }), ElementsAre("busy", "idle"));
    EXPECT_THAT(afterwards([&] { menu("mnuRaceCopy"); }), ElementsAre("busy", "idle"));

    // A box that tells of the end of the work has the ordinary pointer.
    sql("update お気に入り set 表示=0");
    boxes.answer = [&](const Message&) {
        look();
        return Answer::Ok;
    };
    // The box comes first, before the emptied list is redrawn.
    EXPECT_THAT(afterwards([&] { menu("mnuUpdateAll"); }), ElementsAre("idle", "busy", "busy", "idle"));
}

TEST_F(Window, HeadingsSortWholeRows)
{
    ASSERT_TRUE(start());
    // clickHeading does not scroll, so the window is made wide enough for the heading to be in
    // reach.
    window->resize(1600, 500);
    clickHeading("基準オッズ");
    // The order is by number: as text, 123.4 would come before 2.5.
    EXPECT_THAT(column("基準オッズ"), ElementsAre("1.2", "2.5", "2.5", "30.0", "123.4"));
    EXPECT_THAT(column("名称").first(3), ElementsAre("人気馬", "人気馬", "大穴's"));
    clickHeading("基準オッズ");
    EXPECT_THAT(column("馬番"), ElementsAre("02", "10", "01", "01", "02"));
    // The last row is now ミナモ, and the colour of its favourite has moved with it.
    EXPECT_EQ(paintOf(4, "名称"), "#ff8000");

    clickHeading("馬名");
    EXPECT_EQ(column("馬名").back(), "ミナモ");
    // Choosing the same date again redraws the list in race order. The next click on the heading
    // still goes on to the descending order, so the direction outlives the redraw.
    choose("cboYmd", "2024/03/17");
    EXPECT_EQ(column("馬名").back(), "ツキヨノパレードー");
    clickHeading("馬名");
    EXPECT_EQ(column("馬名").front(), "ミナモ");
}

TEST_F(Window, WidthsAndPlacementSurviveARestart)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(placementOf(*window), Placement());
    const int nameWidth = grid().columnWidth(columnOf("馬名"));
    const int raceWidth = grid().columnWidth(columnOf("R"));
    dragEdge("馬名", 31);
    // Dragged five pixels past its left edge, the column stops at a width of 0.
    dragEdge("R", -raceWidth - 5);
    EXPECT_EQ(grid().columnWidth(columnOf("R")), 0);
    const Placement moved{450, 300, 12000, 6000};
    place(*window, moved);
    click("Command1");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(home.logLines().back(), "Form_Unload|INFO|0|終了しました");

    ASSERT_TRUE(start("/SKIP"));
    EXPECT_EQ(grid().columnWidth(columnOf("馬名")), nameWidth + 31);
    // A width of 0 is not carried over, so the column is visible again with its former width.
    EXPECT_EQ(grid().columnWidth(columnOf("R")), raceWidth);
    EXPECT_EQ(placementOf(*window), moved);

    // The new size makes the window differ from the stored placement. Closing it while minimised
    // must leave the stored one as it was.
    window->resize(700, 500);
    window->showMinimized();
    window->close();
    EXPECT_EQ(loadPlacement({"当日注目馬", "frmZqWatchlist_Settings"}), moved);
}

TEST_F(Window, ADamagedPlacementIsReported)
{
    SettingsSection("当日注目馬", "frmZqWatchlist_Settings").write({{"MainTop", "high"}});
    ASSERT_TRUE(start());
    EXPECT_THAT(errorLines(), ElementsAre(Holds("Form_Load|ERROR|13|")));
    // One unusable value is enough for the whole placement to fall back to the default.
    EXPECT_EQ(placementOf(*window), Placement());
}

TEST_F(Window, EveryControlIsWithinTheDefaultWindow)
{
    ASSERT_TRUE(start());
    // Opens the calendar, so that it is measured at the place where it appears.
    click("Command2");
    for (const char* name :
         {"cboYmd", "fraBa", "optRace(12)", "cboUser", "cmdOutputCSV", "Command1", "MonthView1"}) {
        const QWidget& each = control(name);
        // Nested controls have positions relative to their parents, so each is mapped to the
        // window first.
        EXPECT_TRUE(QRect(0, 0, 640, 480).contains(QRect(each.mapTo(window.get(), QPoint()), each.size())))
            << name;
    }
    EXPECT_GT(grid().height(), 200);
}

TEST_F(Window, CopiesTheSelectedCells)
{
    ASSERT_TRUE(start());
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, centreOf(1, "馬番"));
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::ShiftModifier, centreOf(2, "馬名"));
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, centreOf(2, "馬名"), {});
    // menu cannot open a context menu itself, so the grid is asked for it here.
    QApplication::sendEvent(grid().viewport(), &rightClick);
    menu("mnucopy");
    // The two clicks span two rows and two columns. Cells are parted by a tab, and every row ends
    // with a line break, the last one too.
    EXPECT_EQ(QApplication::clipboard()->text(), "01\tアオゾラ\r\n02\tコモレビステップ\r\n");
}

TEST_F(Window, AFailingQueryLeavesNoStaleRows)
{
    ASSERT_TRUE(start());
    // The columns to show come from this table, so the changed item name makes the query for the
    // list fail at the next redraw.
    sql("update 当日注目馬表示設定 set 項目名='馬名] FROM 色設定 --' where 項目名='馬名'");
    click("optBa(1)");
    EXPECT_EQ(grid().model()->rowCount(), 0);
    EXPECT_THAT(errorLines(), ElementsAre(Holds("subHyouji|ERROR|")));

    // The former list is gone from the exports too.
    QApplication::clipboard()->setText("former");
    menu("mnuRaceCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), "former");
    EXPECT_THAT(boxes.texts(), ElementsAre(Holds("一覧が表示されていません")));
}

} // namespace
} // namespace zq::watchlist
