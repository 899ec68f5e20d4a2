#pragma once

#include "betdesk/rules/bet_types.h"
#include "family/argv_grid.h"

#include <QTableWidget>

#include <bitset>

namespace zq::betdesk {

// Bit n - 1 is set when the race has no horse, or no bracket, n.
using UnavailableNumbers = std::bitset<mostRunners>;

// A grid of horse or bracket numbers. It tells of clicks, and its owner decides what they select.
class NumberPad final : public QTableWidget {
    Q_OBJECT

public:
    NumberPad();

    // The selection stays.
    void showNumbers(bool brackets, const UnavailableNumbers& unavailable);
    QModelIndex cellOf(int number) const;

    bool isSelected(int number) const;
    // A number without a cell is passed over.
    void select(int number, bool on);
    void ClearSelection() { m_grid.ClearSelection(); }

    // The first selected number after the given one; 0 when there is none.
    int GetActivNumberCell(int after = 0) const;
    Numbers selectedNumbers() const;
    int GetSelectCount() const { return static_cast<int>(selectedNumbers().size()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // By the mouse, or by the space bar on the cell that the arrow keys have reached. Never an empty cell.
    void numberClicked(int number);

private:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void keyPressEvent(QKeyEvent* event) override;
    void click(const QModelIndex& cell);

    OwArgvGrid m_grid;
};

} // namespace zq::betdesk
