/*
 * Checks a grid helper that colours the cells of a table widget and reads its rows into a bag, and
 * a tray icon that shows a window where there is no notification area. Both are driven through
 * real widgets, whose colours, visibility and clicks are then examined.
 */
#include "family/argv_grid.h"
#include "family/task_tray.h"
#include "tests/support/support.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>

namespace zq {
namespace {

TEST(OwArgvGrid, MarksCellsAndRowsAndReadsARowByItsHeaders)
{
    QTableWidget table(2, 2);
    table.setHorizontalHeaderLabels({"場名", "(基準)"});
    table.setItem(1, 0, new QTableWidgetItem("東京"));
    OwArgvGrid grid;
    grid.Attach(table);
    grid.NormalBackColor(Qt::cyan);

    // The column comes first and both count from 1, so (1, 2) is the widget's item(1, 0). (3, 3)
    // lies outside the table and is ignored.
    grid.SetCell(1, 2, true);
    grid.SetCell(3, 3, true);
    grid.HighlightRow(1, true, Qt::yellow);
    EXPECT_EQ(table.item(1, 0)->background().color(), grid.SelectedColor());
    EXPECT_EQ(table.item(0, 1)->background().color(), Qt::yellow);
    // A highlighted cell is coloured but not selected.
    EXPECT_FALSE(grid.isSelected(2, 1));
    EXPECT_FALSE(grid.isSelected(3, 3));

    table.setPalette(QPalette(Qt::darkRed));
    EXPECT_TRUE(grid.isSelected(1, 2));
    grid.ClearSelection();
    EXPECT_EQ(table.item(1, 0)->background().color(), Qt::cyan);
    EXPECT_EQ(table.item(0, 1)->background().color(), Qt::cyan);

    // The bag holds a value from an earlier row, which the empty cell must replace.
    OwArgvBag record{{"(基準)", "of the row before"}};
    grid.GetRow(2, record);
    EXPECT_EQ(record.Item(u"場名"), "東京");
    EXPECT_EQ(record.Item(u"(基準)"), "");
}

TEST(TaskTrayControl, WithoutANotificationAreaTheIconHasAWindowThatCannotBeClosed)
{
    std::vector<int> presses;
    TaskTrayControl tray;
    tray.MouseDown = [&](int button) { presses.push_back(button); };
    tray.ShowIcon();
    ASSERT_EQ(QApplication::topLevelWidgets().size(), 1);
    QWidget* icon = QApplication::topLevelWidgets().front();

    icon->close();
    tray.BeforeHide();
    EXPECT_TRUE(icon->isVisible());
    QTest::mouseClick(icon, Qt::LeftButton);
    QTest::mouseClick(icon, Qt::RightButton);
    QTest::keyClick(icon, Qt::Key_Return);
    // Return counts as a left press.
    EXPECT_THAT(presses, testing::ElementsAre(1, 2, 1));

    tray.RemoveIcon();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

} // namespace
} // namespace zq
