#include "betdesk/widgets/bet_list.h"

#include "platform/system/placement.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace zq::betdesk {
namespace {

constexpr QColor paleYellow(255, 255, 200);
constexpr int columnTwips[BetListModel::ColumnCount] = {780, 585, 765, 1125, 1260, 750, 750, 1260};

} // namespace

BetList::BetList()
{
    setModel(&m_rows);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2);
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

    m_grid.Attach(*this);
    m_grid.NormalBackColor(Qt::white);
    m_grid.NormalForeColor(Qt::black);
}

const ListedBet* BetList::loadedBet() const
{
    return m_loaded.isValid() ? &m_rows.bets()[m_loaded.row()] : nullptr;
}

void BetList::setCurrentRow(int row)
{
    m_grid.HighlightRow(currentRow() + 1, false, paleYellow);
    const QModelIndex cell = m_rows.index(row, 0);
    m_loaded = row < newRow() ? cell : QModelIndex();
    m_grid.HighlightRow(row + 1, m_loaded.isValid(), paleYellow);
    updateGeometries(); // or the scroll bar would not reach rows that have just been added
    setCurrentIndex(cell);
    scrollTo(cell);
}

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
    return {QTableView::minimumSizeHint().width(),
            horizontalHeader()->sizeHint().height() + 3 * verticalHeader()->defaultSectionSize()};
}

void BetList::mousePressEvent(QMouseEvent* event)
{
    if (const int row = rowAt(event->pos().y()); row >= 0 && event->button() == Qt::LeftButton)
        emit rowClicked(row);
}

void BetList::keyPressEvent(QKeyEvent* event)
{
    QTableView::keyPressEvent(event);
    if (const int row = currentIndex().row(); row >= 0 && row != currentRow())
        emit rowClicked(row);
}

} // namespace zq::betdesk
