#pragma once

#include "betdesk/widgets/bet_list_model.h"
#include "family/argv_grid.h"

#include <QTableView>

namespace zq::betdesk {

// The grid sprData. Its current row, counted from 0, is the new row while bets are added, and otherwise the
// highlighted bet whose stake is being changed.
class BetList final : public QTableView {
    Q_OBJECT

public:
    BetList();

    BetListModel& rows() { return m_rows; }

    int newRow() const { return m_rows.betCount(); }
    int currentRow() const { return m_loaded.isValid() ? m_loaded.row() : newRow(); }
    // Null while bets are added.
    const ListedBet* loadedBet() const;
    void setCurrentRow(int row);

    // Widens a column whose numbers would be cut.
    void fitColumns();

    QSize minimumSizeHint() const override;

signals:
    // By the mouse or the keys.
    void rowClicked(int row);

private:
    void fitRowsToHeight();
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* /*event*/) override {} // dragging chooses nothing
    void keyPressEvent(QKeyEvent* event) override;

    BetListModel m_rows;
    int m_rowHeight; // the least that a row needs
    int m_headerHeight = 0;
    OwArgvGrid m_grid;
    QPersistentModelIndex m_loaded;
};

} // namespace zq::betdesk
