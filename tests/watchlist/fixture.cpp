/*
 * Fills the demo database that the watchlist tests share and drives the viewer's window with
 * synthetic mouse and key events. The constructor writes the data before the first start, so a
 * test can still change it by SQL in between. After that start makes a viewer and its window,
 * which the helpers that read or work controls need. column and headings read the grid's model
 * while hits reads the stored table, so a test can tell what is shown from what is saved.
 */
#include "tests/watchlist/fixture.h"

#include "watchlist/rules/list_query.h"

#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace zq::watchlist {
namespace {

const QDate today(2024, 3, 17);

} // namespace

// Call this before the step that opens the dialog, because a modal dialog blocks its caller. The
// zero timer then fires from the dialog's own event loop and looks again on each turn until a
// modal dialog is active.
void whenDialogOpens(const std::function<void(QDialog&)>& act)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before act runs, since act may turn the event loop itself and the timer would
        // fire into it again.
        timer->stop();
        timer->deleteLater();
        act(*dialog);
        if (dialog->isVisible())
            dialog->close();
    });
    timer->start(0);
}

ViewerTest::ViewerTest()
{
    using demo::Period;
    demo::createAnalysisDatabase(database);
    demo::writeAnalysisIni(home.path(), "ZiZareriv.mdb");
    // アオゾラ meets both shown favourites: it is first in popularity, and the last digit of its marks
    // satisfies 激走印='1' although its odds are only 2.5. Today's four runners therefore give five
    // hits.
    demo::addRaceCards(database,
                       {{{"06243A05", today},
                         {{.number = 1,
                           .name = "アオゾラ",
                           .marks = "12341",
                           .odds = 2.5,
                           .oddsIndex = 3.5,
                           .paddockIndex = 1.5,
                           .finish = 1,
                           .winPayout = 250,
                           .placePayout = 110},
                          {.number = 2,
                           .name = "コモレビステップ",
                           .marks = "560 0",
                           .odds = 123.4F,
                           .popularity = 12,
                           .finish = 2,
                           .placePayout = 1980}}},
                        {{"09241811", today},
                         {{.number = 2, .name = "ミナモ", .odds = 1.15F, .formerRun = "0624380103"},
                          {.number = 10,
                           .name = "ツキヨノパレードー",
                           .odds = 30,
                           .popularity = 2,
                           .formerRun = "0624380104"}}}},
                       Period::Current);
    demo::addRaceCards(
        database,
        {{{"06243801", today.addDays(-7)},
          {{.number = 3, .name = "ハルカゼ", .odds = 4, .finish = 1, .winPayout = 400, .placePayout = 150},
           {.number = 4, .name = "ヤマビコ", .odds = 55, .popularity = 9, .finish = 9}}}},
        Period::Past);
    // The rates add up from the counts: 人気馬 has 100, 40 and 60 out of 400, which the grid shows as
    // 25.0, then 140/400 = 35.0, then 200/400 = 50.0. The colour 0x0080FF keeps red in its lowest
    // byte and is painted as #ff8000.
    demo::addFavourites(
        database, {{"本命", "人気馬", "T競走馬データ.基準人気順位=1", "山田", "軸に,最適|", 0x0080FF, 400,
                    100, 40, 60, 100, 99.95F},
                   {"穴", "大穴's", "T競走馬データ.基準オッズ>=10 OR T競走馬データ.激走印='1'", "佐藤", "", 0,
                    400, 21, 19, 0, 1234.5F, 100.06F},
                   {.group = "休止", .name = "全馬", .condition = "1=1", .author = "鈴木", .shown = false}});
}

bool ViewerTest::start(const QString& commandLine)
{
    // The old window works on the old viewer, so it has to go before the next line replaces that
    // viewer. The recorded boxes stay, and their texts add up over several starts.
    window.reset();
    viewer = std::make_unique<Viewer>(boxes, home.path(), [] { return today.startOfDay(); });
    window = Main(*viewer, commandLine);
    return window && QTest::qWaitForWindowExposed(window.get());
}

QStringList ViewerTest::hits(const QString& columns) const
{
    return sql("select " + columns + " from T当日注目馬 order by 競走成績キー,名称");
}

int ViewerTest::columnOf(const QString& item) const
{
    // headings leaves out hidden columns, so the sum is right only if exactly firstItemColumn
    // columns to the left of the item are hidden.
    return firstItemColumn + static_cast<int>(headings().indexOf(item));
}

QStringList ViewerTest::headings() const
{
    QStringList texts;
    for (int column = 0; column < grid().model()->columnCount(); ++column)
        if (!grid().isColumnHidden(column))
            texts += grid().model()->headerData(column, Qt::Horizontal).toString();
    return texts;
}

QStringList ViewerTest::column(const QString& item) const
{
    QStringList texts;
    for (int row = 0; row < grid().model()->rowCount(); ++row)
        texts += grid().model()->index(row, columnOf(item)).data().toString();
    return texts;
}

void ViewerTest::click(const QString& name) const
{
    QWidget& target = control(name);
    // A radio button reacts only on its indicator and text, so the click goes near the left edge
    // and not to the centre.
    QTest::mouseClick(&target, Qt::LeftButton, {}, {8, target.height() / 2});
}

void ViewerTest::choose(const QString& combo, const QString& entry) const
{
    auto& box = control<QComboBox>(combo);
    ASSERT_GE(box.findText(entry), 0) << entry;
    box.showPopup();
    // Return in the open list activates the entry as a user would, even if it is already the
    // current one. Tests use this to force a redraw.
    box.view()->setCurrentIndex(box.model()->index(box.findText(entry), 0));
    QTest::keyClick(box.view(), Qt::Key_Return);
}

void ViewerTest::type(const QString& combo, const QString& text) const
{
    // Japanese arrives through the input method, not as keys.
    QLineEdit* edit = control<QComboBox>(combo).lineEdit();
    // The committed text replaces the selection, so nothing of the former text remains. No Return
    // follows.
    edit->selectAll();
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(edit, &typed);
}

void ViewerTest::menu(const QString& item) const
{
    auto& action = control<QAction>(item);
    auto* list = qobject_cast<QMenu*>(action.parent());
    // A context menu has no title in the menu bar and gives an invalid rectangle here. It must
    // already be open when this is called.
    if (const QRect title = window->menuBar()->actionGeometry(list->menuAction()); title.isValid())
        QTest::mouseClick(window->menuBar(), Qt::LeftButton, {}, title.center());
    ASSERT_TRUE(list->isVisible()) << item;
    QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(&action).center());
}

void ViewerTest::clickHeading(const QString& item) const
{
    QHeaderView* header = grid().horizontalHeader();
    const int column = columnOf(item);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      {header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 5});
}

void ViewerTest::pickDay(int dayOfMarch) const
{
    click("Command2");
    const QTableView& month = *control("MonthView1").findChild<QTableView*>();
    ASSERT_TRUE(month.isVisible());
    // The first line of days and the last also hold days of the neighbouring months.
    for (int cell = 14; cell < 35; ++cell)
        if (const QModelIndex day = month.model()->index(cell / 7, cell % 7);
            day.data().toInt() == dayOfMarch)
            return QTest::mouseClick(month.viewport(), Qt::LeftButton, {}, month.visualRect(day).center());
    FAIL() << "no day " << dayOfMarch;
}

} // namespace zq::watchlist
