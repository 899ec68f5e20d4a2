/*
 * Keeps the selection in the model itself: SetCell paints a cell in the selected colours, and
 * isSelected compares its background with the same colour. Attach must come first, as it supplies
 * the model and all four colours; normal colours set before it are overwritten.
 */
#include "family/argv_grid.h"

#include <QAbstractItemView>

namespace zq {

void OwArgvGrid::Attach(const QAbstractItemView& grid)
{
    m_cells = grid.model();
    const auto colour = [&](QPalette::ColorRole role) {
        // Asks for the active group, so the colours do not depend on whether the grid has the
        // focus at this moment.
        return grid.palette().color(QPalette::Active, role);
    };
    m_normalBack = colour(QPalette::Base);
    m_normalFore = colour(QPalette::Text);
    m_selectedBack = colour(QPalette::Highlight);
    m_selectedFore = colour(QPalette::HighlightedText);
}

void OwArgvGrid::SetCell(int column, int row, bool on)
{
    paintCell(column, row, on ? m_selectedBack : m_normalBack, on ? m_selectedFore : m_normalFore);
}

bool OwArgvGrid::isSelected(int column, int row) const
{
    return m_cells->index(row - 1, column - 1).data(Qt::BackgroundRole).value<QColor>() == m_selectedBack;
}

// A highlight in SelectedColor would make the row's cells count as selected.
void OwArgvGrid::HighlightRow(int row, bool on, const QColor& colour)
{
    for (int column = 1; column <= m_cells->columnCount(); ++column)
        paintCell(column, row, on ? colour : m_normalBack, m_normalFore);
}

void OwArgvGrid::ClearSelection()
{
    for (int row = 1; row <= m_cells->rowCount(); ++row)
        HighlightRow(row, false, {});
}

void OwArgvGrid::GetRow(int row, OwArgvBag& record) const
{
    const int columns = m_cells->columnCount();
    // Counts from 0, unlike the row. Where two columns share a header, the later one's text wins.
    for (int column = 0; column < columns; ++column)
        record.setItem(m_cells->headerData(column, Qt::Horizontal).toString(),
                       m_cells->index(row - 1, column).data(Qt::EditRole).toString());
}

void OwArgvGrid::paintCell(int column, int row, const QColor& back, const QColor& fore)
{
    if (const QModelIndex cell = m_cells->index(row - 1, column - 1); cell.isValid()) {
        m_cells->setData(cell, back, Qt::BackgroundRole);
        m_cells->setData(cell, fore, Qt::ForegroundRole);
    }
}

} // namespace zq
