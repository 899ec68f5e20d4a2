#pragma once

#include "family/argv_bag.h"

#include <QColor>

class QAbstractItemModel;
class QAbstractItemView;

namespace zq {

// Treats a grid as a set of cells and rows that can be marked. Rows and columns count from 1, and a call
// on a place outside the grid does nothing. The marks are the colours that the grid's model keeps.
class OwArgvGrid {
public:
    // The grid must have its model by now.
    void Attach(const QAbstractItemView& grid);

    void NormalBackColor(const QColor& colour) { m_normalBack = colour; }
    void NormalForeColor(const QColor& colour) { m_normalFore = colour; }
    // The system's highlight colour when the grid was attached: a change of theme must not unmark cells.
    QColor SelectedColor() const { return m_selectedBack; }

    void SetCell(int column, int row, bool on);
    bool isSelected(int column, int row) const;
    void HighlightRow(int row, bool on, const QColor& colour);
    void ClearSelection();

    // Sets each cell's text, without digit grouping, under its column's header.
    void GetRow(int row, OwArgvBag& record) const;

private:
    void paintCell(int column, int row, const QColor& back, const QColor& fore);

    QAbstractItemModel* m_cells = nullptr;
    QColor m_normalBack;
    QColor m_normalFore;
    QColor m_selectedBack;
    QColor m_selectedFore;
};

} // namespace zq
