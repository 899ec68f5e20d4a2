#pragma once

#include "watchlist/rules/favourites_build.h"
#include "watchlist/widgets/exports.h"

#include <QMainWindow>

class QCalendarWidget;

namespace zq::watchlist {

class FilterBand;
class ListGrid;
class frmZqStartUp;

inline const QString buildingText = QStringLiteral("当日注目馬一覧作成中です");
inline const QString noHitsText = QStringLiteral("当日注目馬は１件もありません");

// The viewer's one main window. Closing it ends the program.
class frmZqWatchlist final : public QMainWindow {
public:
    // While it lives the window takes no input and the filters draw nothing. Events do run during a build,
    // to keep the start-up form alive, and none may start other work inside its transaction.
    class Busy {
    public:
        explicit Busy(frmZqWatchlist& window);
        ~Busy();
        Q_DISABLE_COPY_MOVE(Busy)

    private:
        frmZqWatchlist& m_window;
        QWidget* m_focus;
    };

    explicit frmZqWatchlist(Viewer& viewer);

    // Runs a build with its progress on the form, and tells the user of a failure, or else that nothing was
    // found, unless there is no text for that.
    BuildResult build(frmZqStartUp& form, const BuildScope& scope, const QString& nothingFound);
    void subOptSet();
    // The one routine that draws the list. After a failure the grid is empty.
    void subHyouji();

private:
    void layOut();
    void makeMenus();
    void connectControls();

    void rebuildAll();
    void rebuildShown();
    void toggleCalendar();
    void rebuildForPastDay(QDate day);
    void comeToFront();
    void editDisplaySettings();
    void handOver(const QString& raceKey);
    void closeEvent(QCloseEvent* event) override;

    Viewer& m_viewer;
    FilterBand* m_band;
    ListGrid* m_grid;
    QCalendarWidget* m_calendar = nullptr;
    ListQuery m_recordSource;
    Exports m_exports;
    bool m_blnBusy = false;
    bool m_closeWhenIdle = false;
};

} // namespace zq::watchlist
