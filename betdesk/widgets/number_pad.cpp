/*
 * Shows up to two rows of nine numbers and reports clicks on them. A click selects nothing by
 * itself: the owner answers numberClicked by calling select. The selection is kept in m_grid,
 * which counts columns and rows from 1, while the table's model counts from 0, so numbers are
 * converted on the way to either.
 */
#include "betdesk/widgets/number_pad.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace zq::betdesk {
namespace {

constexpr int padColumns = 9;
const char* const sameBracketText = "ｿﾞﾛ目";

int columnOf(int number)
{
    // Counts from 1: number 9 is in column 9, number 10 in column 1.
    return (number - 1) % padColumns + 1;
}

int rowOf(int number)
{
    // Counts from 1: numbers 1 to 9 give row 1, 10 to 18 give row 2.
    return (number - 1) / padColumns + 1;
}

} // namespace

NumberPad::NumberPad() : QTableWidget(2, padColumns)
{
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        // Otherwise the style's minimum could keep the cells larger than the sizes set here.
        header->setMinimumSectionSize(0);
    }
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 3);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);

    m_grid.Attach(*this);
    m_grid.NormalBackColor(Qt::white);
    m_grid.NormalForeColor(Qt::black);
    // With all numbers unavailable the pad starts as two rows of empty cells, which click ignores.
    showNumbers(false, UnavailableNumbers().set());
    ClearSelection();
}

void NumberPad::showNumbers(bool brackets, const UnavailableNumbers& unavailable)
{
    setRowCount(brackets ? 1 : 2);
    for (int number = 1; number <= rowCount() * padColumns; ++number) {
        const QString text = unavailable[number - 1] ? QString() : QString::number(number);
        // The sameBracket cell has its caption even if its bit is set in unavailable, so it can be
        // clicked on any bracket pad.
        model()->setData(cellOf(number), brackets && number == sameBracket ? sameBracketText : text);
        model()->setData(cellOf(number), Qt::AlignCenter, Qt::TextAlignmentRole);
        select(number, isSelected(number)); // a row that has come back has no colours yet
    }

    const int margins = fontMetrics().height() / 2;
    const int width = fontMetrics().horizontalAdvance("88") + margins + 2;
    for (int column = 0; column < padColumns; ++column)
        setColumnWidth(column, width);
    // Must follow the loop, which has just given this column the width of two digits like the
    // others.
    if (brackets)
        setColumnWidth(sameBracket - 1, fontMetrics().horizontalAdvance(sameBracketText) + margins + 2);
    // sizeHint is computed from the header lengths, which have changed, so the layout has to ask
    // for it again.
    updateGeometry();
}

QModelIndex NumberPad::cellOf(int number) const
{
    return model()->index(rowOf(number) - 1, columnOf(number) - 1);
}

bool NumberPad::isSelected(int number) const
{
    return m_grid.isSelected(columnOf(number), rowOf(number));
}

void NumberPad::select(int number, bool on)
{
    m_grid.SetCell(columnOf(number), rowOf(number), on);
}

int NumberPad::GetActivNumberCell(int after) const
{
    // Numbers start at 1, which leaves 0 free to mean both "from the beginning" and "none found".
    for (int number = after + 1; number <= mostRunners; ++number)
        if (isSelected(number))
            return number;
    return 0;
}

Numbers NumberPad::selectedNumbers() const
{
    Numbers numbers;
    for (int number = GetActivNumberCell(); number != 0; number = GetActivNumberCell(number))
        numbers.push_back(number);
    return numbers;
}

QSize NumberPad::sizeHint() const
{
    return {horizontalHeader()->length() + 2 * frameWidth(), verticalHeader()->length() + 2 * frameWidth()};
}

void NumberPad::mousePressEvent(QMouseEvent* event)
{
    // The base class is not called, so the press moves the current cell and reports the click, but
    // starts none of the table's own mouse handling.
    if (const QModelIndex cell = indexAt(event->pos()); cell.isValid() && event->button() == Qt::LeftButton) {
        setCurrentIndex(cell);
        click(cell);
    }
}

void NumberPad::keyPressEvent(QKeyEvent* event)
{
    // Repeats of a held space bar are swallowed; they would otherwise report click after click.
    if (event->key() != Qt::Key_Space)
        QTableWidget::keyPressEvent(event);
    else if (!event->isAutoRepeat())
        click(currentIndex());
}

void NumberPad::click(const QModelIndex& cell)
{
    // Without a current cell the index is invalid and its text empty, so nothing is emitted. The
    // second row's first cell gives 1 * 9 + 0 + 1 = 10.
    if (!cell.data().toString().isEmpty())
        emit numberClicked(cell.row() * padColumns + cell.column() + 1);
}

} // namespace zq::betdesk
