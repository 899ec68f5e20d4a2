/*
 * Shows the bets of its own model as a table and keeps track of which one is loaded. Clicks and
 * keys only emit rowClicked; the row changes when the receiver calls setCurrentRow, which sets
 * m_loaded, the highlight and the view's current cell together. Row and header heights are worked
 * out anew whenever the viewport is resized.
 */
#include "betdesk/widgets/bet_list.h"

#include "platform/system/placement.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace zq::betdesk {
namespace {

constexpr QColor paleYellow(255, 255, 200);
// Starting widths, one for each model column in its order.
constexpr int columnTwips[BetListModel::ColumnCount] = {780, 585, 765, 1125, 1260, 750, 750, 1260};

} // namespace

BetList::BetList() : m_rowHeight(fontMetrics().height() + 2)
{
    setModel(&m_rows);
    // A row half under the header could take a click meant for the one below it.
    setVerticalScrollMode(ScrollPerItem);
    verticalHeader()->hide();
    // Otherwise the style's minimum could make rows taller than m_rowHeight.
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(NoSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);

    const int margins = fontMetrics().height();
    for (int column = 0; column < BetListModel::ColumnCount; ++column)
        setColumnWidth(column, std::max(pixelsFromTwips(columnTwips[column]),
                                        horizontalHeader()->sectionSizeHint(column)));
    for (const auto& [column, longest] :
         {std::pair{BetListModel::Type, "３連単"}, {BetListModel::Combination, "88-88-88"}})
        setColumnWidth(column,
                       std::max(columnWidth(column), fontMetrics().horizontalAdvance(longest) + margins));

    m_headerHeight = horizontalHeader()->sizeHint().height();
    m_grid.Attach(*this);
    m_grid.NormalBackColor(Qt::white);
    m_grid.NormalForeColor(Qt::black);
}

// The pointer leads into the model's vector and holds only until the bets are next changed.
const ListedBet* BetList::loadedBet() const
{
    return m_loaded.isValid() ? &m_rows.bets()[m_loaded.row()] : nullptr;
}

void BetList::setCurrentRow(int row)
{
    // The old row loses its colour before m_loaded changes, since currentRow() depends on it.
    // HighlightRow gets row numbers one higher than the model's.
    m_grid.HighlightRow(currentRow() + 1, false, paleYellow);
    const QModelIndex cell = m_rows.index(row, 0);
    // With 3 bets, row 2 loads the last one, while row 3 is the blank new row and loads nothing.
    m_loaded = row < newRow() ? cell : QModelIndex();
    m_grid.HighlightRow(row + 1, m_loaded.isValid(), paleYellow);
    updateGeometries(); // or the scroll bar would not reach rows that have just been added
    setCurrentIndex(cell);
    scrollTo(cell);
}

// Columns grow but never shrink here, so they do not jump about when a large number goes.
void BetList::fitColumns()
{
    const int margins = fontMetrics().height();
    for (int column = BetListModel::Stake; column < BetListModel::ColumnCount; ++column) {
        const int needed = fontMetrics().horizontalAdvance(m_rows.longestNumber(column)) + margins;
        setColumnWidth(column, std::max(columnWidth(column), needed));
    }
}

QSize BetList::minimumSizeHint() const
{
    return {QTableView::minimumSizeHint().width(), m_headerHeight + 3 * m_rowHeight};
}

// The rows grow by a pixel or two, and the header takes the pixels that are left, so that every row shown is
// whole at any height.
void BetList::fitRowsToHeight()
{
    // Adding the top margin, which the header occupies, makes the sum independent of the header's
    // present height. With 70 pixels of space and rows of at least 18, 70 / 18 gives 3 rows of 23;
    // the 1 pixel left goes to the header.
    const int space = viewport()->height() + viewportMargins().top() - m_headerHeight;
    const int rows = space / m_rowHeight;
    const int rowHeight = rows > 0 ? space / rows : m_rowHeight;
    const int headerHeight = rows > 0 ? m_headerHeight + space - rows * rowHeight : m_headerHeight;
    if (verticalHeader()->defaultSectionSize() != rowHeight)
        verticalHeader()->setDefaultSectionSize(rowHeight);
    // A new header height resizes the viewport and leads back here. The comparison ends that
    // round, as the result is then the same.
    if (horizontalHeader()->height() != headerHeight || horizontalHeader()->minimumHeight() != headerHeight)
        horizontalHeader()->setFixedHeight(headerHeight);
}

bool BetList::viewportEvent(QEvent* event)
{
    const bool handled = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        fitRowsToHeight();
    return handled;
}

// The base class is not called, so a press does not move the current cell by itself. Below the
// last row rowAt gives -1, and nothing happens.
void BetList::mousePressEvent(QMouseEvent* event)
{
    if (const int row = rowAt(event->pos().y()); row >= 0 && event->button() == Qt::LeftButton)
        emit rowClicked(row);
}

void BetList::keyPressEvent(QKeyEvent* event)
{
    // The base class moves the current cell first; a signal follows only if that cell has left the
    // row that setCurrentRow chose.
    QTableView::keyPressEvent(event);
    if (const int row = currentIndex().row(); row >= 0 && row != currentRow())
        emit rowClicked(row);
}

} // namespace zq::betdesk
