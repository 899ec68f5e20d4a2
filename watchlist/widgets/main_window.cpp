/*
 * Joins the filters, the list, the menus and the calendar in one window and ties their signals to
 * the work behind them. A changed filter leads to subHyouji, which empties the grid, makes a query
 * from the filters and shows its rows. The rebuilds set up a Busy guard and a progress form, run
 * build, bring the filters up to date where needed and then draw. Meanwhile m_blnBusy stops filter
 * signals from drawing, and m_closeWhenIdle remembers a close that came too early.
 */
#include "watchlist/widgets/main_window.h"

#include "platform/system/busy_pointer.h"
#include "platform/system/controls.h"
#include "platform/system/placement.h"
#include "watchlist/rules/race_viewer.h"
#include "watchlist/rules/viewer.h"
#include "watchlist/widgets/display_settings_dialog.h"
#include "watchlist/widgets/filter_band.h"
#include "watchlist/widgets/list_grid.h"
#include "watchlist/widgets/startup_form.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QVBoxLayout>

namespace zq::watchlist {
namespace {

SettingsSection placementStore()
{
    return {programTitle, "frmZqWatchlist_Settings"};
}

} // namespace

// The focus is noted in the initialiser list, before the body disables the window, since disabling
// takes the focus away.
frmZqWatchlist::Busy::Busy(frmZqWatchlist& window) : m_window(window), m_focus(window.focusWidget())
{
    m_window.m_blnBusy = true;
    m_window.setEnabled(false);
}

// The order matters: queued input is used up first, then the window is enabled, and then the focus
// is set, which a disabled widget cannot take. Without a former focus the grid gets it.
frmZqWatchlist::Busy::~Busy()
{
    // Clicks that are still queued must meet the disabled window.
    QCoreApplication::processEvents();
    m_window.setEnabled(true);
    m_window.m_blnBusy = false;
    (m_focus ? m_focus : m_window.m_grid)->setFocus();
    // The close is queued because the function that owns this guard has not returned yet. By the
    // time closeEvent runs, m_blnBusy is false and the close goes through.
    if (std::exchange(m_window.m_closeWhenIdle, false))
        QMetaObject::invokeMethod(&m_window, &QWidget::close, Qt::QueuedConnection);
}

frmZqWatchlist::frmZqWatchlist(Viewer& viewer)
    : m_viewer(viewer), m_band(new FilterBand(viewer)), m_grid(new ListGrid(viewer.log)),
      m_exports(viewer, m_recordSource, *this)
{
    setObjectName("frmZqWatchlist");
    setWindowTitle(programTitle);
    // This comes before connectControls, which connects to the calendar that layOut creates.
    layOut();
    makeMenus();
    connectControls();
    m_viewer.log.trap("Form_Load", [this] {
        place(*this, loadPlacement(placementStore()));
        checkPlacement(placementStore());
        m_calendar->setSelectedDate(m_viewer.clock().date());
    });
}

BuildResult frmZqWatchlist::build(frmZqStartUp& form, const BuildScope& scope, const QString& nothingFound)
{
    // The inner scope ends the busy pointer before a message box can appear.
    BuildResult result = [&] {
        const BusyPointer busy;
        return funFavoCreate(m_viewer, scope, m_band->filters().date,
                             [&](const QString& text) { form.showProgress(text); });
    }();
    // A failure takes precedence, so the user gets one message at most. An empty nothingFound
    // keeps a build without hits silent.
    if (result.failure)
        m_viewer.showFailure("当日注目馬を作成できませんでした。一覧は作成前のままです。", *result.failure);
    else if (!result.found && !nothingFound.isEmpty())
        m_viewer.boxes.show({.text = nothingFound});
    return result;
}

void frmZqWatchlist::subOptSet()
{
    m_band->subOptSet();
}

void frmZqWatchlist::subHyouji()
{
    m_viewer.log.trap("subHyouji", [this] {
        const BusyPointer busy;
        // Emptied first: rows that the filters no longer select must not outlast a failure.
        m_grid->clearList();
        // Nor may an export write them: it runs the query of the list as shown.
        m_recordSource = {};
        const QList<DisplayItem> items = shownItems(m_viewer.dbAnalyze);
        // The list is opened with the text of this member, so the grid and the exports work from
        // the same query.
        m_recordSource = funListSQL(items, m_band->filters());
        m_grid->showList(m_viewer.dbAnalyze.direct().openReadOnly(m_recordSource.text()), items,
                         m_viewer.colours);
    });
}

void frmZqWatchlist::layOut()
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_band);
    layout->addWidget(m_grid, 1);
    setCentralWidget(content);

    // Outside the layout, so that it lies over the list.
    m_calendar = newControl<QCalendarWidget>("MonthView1", content);
    // As no layout manages the calendar, toggleCalendar has to give it a place and a size before
    // showing it.
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setAutoFillBackground(true);
    m_calendar->setBackgroundRole(QPalette::Dark);
    m_calendar->setContentsMargins(1, 1, 1, 1);
    m_calendar->hide();
}

void frmZqWatchlist::makeMenus()
{
    const auto addMenu = [this](const QString& name, const QString& caption) {
        auto* menu = newControl<QMenu>(name, caption, this);
        menuBar()->addMenu(menu);
        return menu;
    };
    // The action's type is left open so that an item can take either a member function or a
    // lambda.
    const auto addItem = [this](QMenu* menu, const QString& name, const QString& caption, auto action) {
        menu->addAction(caption, this, action)->setObjectName(name);
    };

    QMenu* update = addMenu("mnuUpdate", "更新");
    addItem(update, "mnuUpdateAll", "全て更新", &frmZqWatchlist::rebuildAll);
    addItem(update, "mnuUpdatePart", "表示中のデータのみ更新", &frmZqWatchlist::rebuildShown);
    addItem(addMenu("mnuTool", "オプション"), "mnuDspSet", "表示設定", &frmZqWatchlist::editDisplaySettings);
    QMenu* copy = addMenu("mnucopymenu", "コピー");
    addItem(copy, "mnuRaceCopy", "レース別にお気に入りをコピー", [this] { m_exports.subRaceCopy(); });
    addItem(copy, "mnuFavoCopy", "お気に入り別にコピー", [this] { m_exports.subFavoCopy(); });
}

void frmZqWatchlist::connectControls()
{
    connect(m_band, &FilterBand::filterChosen, this, [this] {
        if (!m_blnBusy)
            subHyouji();
    });
    connect(m_band, &FilterBand::groupChosen, this, [this] {
        // Changes made to the filters during a rebuild arrive here too. Reading names and drawing
        // then would be work in the middle of a build.
        if (m_blnBusy)
            return;
        m_viewer.attempt("subNameListSet", "名称の一覧を読み込めませんでした。",
                         [this] { m_band->subNameListSet(); });
        // The name is one of the filters, so its choices are renewed before the list is drawn from
        // them.
        subHyouji();
    });
    connect(m_band, &FilterBand::calendarToggled, this, &frmZqWatchlist::toggleCalendar);
    connect(m_band, &FilterBand::textExportAsked, this,
            [this](TextLayout layout) { m_exports.saveText(layout); });
    connect(m_band, &FilterBand::csvExportAsked, this,
            [this] { m_exports.saveCsv(m_band->selection().date); });
    connect(m_band, &FilterBand::closeAsked, this, &QWidget::close);

    connect(m_calendar, &QCalendarWidget::clicked, this, &frmZqWatchlist::rebuildForPastDay);
    connect(m_calendar, &QCalendarWidget::activated, this, &frmZqWatchlist::rebuildForPastDay);

    connect(m_grid, &ListGrid::raceChosen, this, &frmZqWatchlist::handOver);
    connect(m_grid, &ListGrid::widthChosen, this, [this](const QString& item, float width) {
        m_viewer.attempt("vaSpread1_ColWidthChange", "列の幅を保存できませんでした。",
                         [&] { saveWidth(m_viewer.dbAnalyze, item, width); });
    });
}

void frmZqWatchlist::rebuildAll()
{
    // Read before the build, because subOptSet refills the filters afterwards. The selection is
    // put back before subHyouji, which draws by it.
    const FilterBand::Selection former = m_band->selection();
    const Busy busy(*this);
    frmZqStartUp form(m_viewer.log, buildingText, this);
    build(form, {}, noHitsText);
    subOptSet();
    comeToFront();
    m_band->select(former);
    subHyouji();
}

void frmZqWatchlist::rebuildShown()
{
    const Filters shown = m_band->filters();
    // The guard is declared before the form and so destroyed after it: the progress form is gone
    // before the window takes input again. The other rebuilds rely on the same order.
    const Busy busy(*this);
    frmZqStartUp form(m_viewer.log, buildingText, this);
    // A filter without a choice goes into the scope as an empty text. With a date and a course
    // chosen but no race, the race is "". The empty last argument means that finding nothing is
    // not announced.
    build(form,
          {shown.date, shown.courseCode.value_or(""), shown.race.value_or(""), shown.group.value_or(""),
           shown.name.value_or(""), shown.author.value_or("")},
          {});
    comeToFront();
    subHyouji();
}

void frmZqWatchlist::toggleCalendar()
{
    m_calendar->setGeometry({m_band->calendarCorner(), m_calendar->sizeHint()});
    m_calendar->raise();
    m_calendar->setVisible(m_calendar->isHidden());
}

void frmZqWatchlist::rebuildForPastDay(QDate day)
{
    // Some styles make one click both a click and an activation.
    if (m_calendar->isHidden())
        return;
    // Hidden before any work starts, so that the second signal of the same click finds the
    // calendar closed and returns.
    m_calendar->hide();
    m_viewer.blnToday = false;

    const QString date = dateText(day);
    const Busy busy(*this);
    // This must come before build, which takes its date from the filters and not from an argument.
    m_band->showDate(date);
    frmZqStartUp form(m_viewer.log, date + "分のお気に入り一覧作成中です", this);
    const BuildResult result = build(form, {}, date + "の" + noHitsText);
    subOptSet();
    if (!result.failure)
        m_band->showDate(date); // also without hits, when the refill does not list it
    subHyouji();
}

void frmZqWatchlist::comeToFront()
{
    raise();
    activateWindow();
}

void frmZqWatchlist::editDisplaySettings()
{
    // The dialog's result is not looked at, so the list is drawn again after a cancelled dialog
    // too.
    m_viewer.attempt("mnuDspSet_Click", "表示設定を読み込めませんでした。",
                     [this] { frmDspSet(m_viewer, this).exec(); });
    subHyouji();
}

void frmZqWatchlist::handOver(const QString& raceKey)
{
    m_viewer.attempt("vaSpread1_DblClick", "レースを DiRuva に渡せませんでした。",
                     [&] { writeRaceKey(m_viewer.programFolder, raceKey); });
    subViewStart();
}

void frmZqWatchlist::closeEvent(QCloseEvent* event)
{
    // A close during a build is refused and remembered; the guard's destructor asks for it again
    // once the work is over.
    if (m_blnBusy) {
        m_closeWhenIdle = true;
        event->ignore();
        return;
    }
    // A minimised window's placement is not saved, so the one stored earlier stays.
    if (!isMinimized())
        m_viewer.log.trap("Form_Unload", [this] { savePlacement(placementStore(), placementOf(*this)); });
    m_viewer.log.inform("終了しました", "Form_Unload");
}

} // namespace zq::watchlist
