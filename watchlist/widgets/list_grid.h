#pragma once

#include "watchlist/rules/colour_rules.h"
#include "watchlist/rules/display_settings.h"

#include <QTableView>

namespace zq {
class OwErrLog;
}

namespace zq::db {
class RecordSet;
}

namespace zq::watchlist {

class ListModel;

// The list on the screen. The unit of a column's width is about a full-width character of its font.
class ListGrid final : public QTableView {
    Q_OBJECT

public:
    explicit ListGrid(OwErrLog& log);

    // The list is shown even if this fails; see ListModel::checkColourValues.
    void showList(db::RecordSet list, const QList<DisplayItem>& items, const ColorSettings& colours);
    void clearList();

    // Rows and columns count from 0.
    QString funGetText(int column, int row) const;
    int pixelsOf(float width) const;

signals:
    void widthChosen(const QString& item, float width);
    void raceChosen(const QString& raceKey);

private:
    double widthUnit() const;
    void sortByHeader(int column);
    void copySelection() const;
    void keyPressEvent(QKeyEvent* event) override;

    OwErrLog& m_log;
    ListModel* m_model;
    // These outlive a redraw.
    int m_lastSortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace zq::watchlist
