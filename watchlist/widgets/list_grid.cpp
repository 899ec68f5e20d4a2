/*
 * Shows the list as a table and handles what the user does on it: sorting by a heading, changing
 * widths, opening a race, copying cells. The cells live in the model, while the grid keeps the
 * column widths and the last sort. Widths are stored in units of a full-width character, not in
 * pixels, so they follow the font. The first columns are hidden but still readable through
 * funGetText.
 */
#include "watchlist/widgets/list_grid.h"

#include "family/error_log.h"
#include "platform/system/busy_pointer.h"
#include "platform/system/controls.h"
#include "watchlist/rules/list_query.h"
#include "watchlist/widgets/list_header.h"
#include "watchlist/widgets/list_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <cmath>

namespace zq::watchlist {

ListGrid::ListGrid(OwErrLog& log) : m_log(log), m_model(new ListModel(this))
{
    setObjectName("vaSpread1");
    auto* header = new ListHeader(this);
    setHorizontalHeader(header);
    setModel(m_model);
    setSelectionMode(ContiguousSelection);
    setHorizontalScrollMode(ScrollPerPixel);
    setWordWrap(false);
    // Qt's minimum section size could otherwise override the row height set next.
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 3);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // A click on a heading sorts; selecting the whole column as well would hide its colours.
    disconnect(header, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(header, &QHeaderView::sectionEntered, this, nullptr);
    connect(header, &QHeaderView::sectionClicked, this, &ListGrid::sortByHeader);
    connect(header, &ListHeader::widthChosen, this, [this](int column, int pixels) {
        updateGeometries();
        // A column dragged down to nothing reports no width. With a unit of 16.5 pixels, 100
        // pixels are reported as 6.06, which pixelsOf turns back into 100.
        if (pixels > 0)
            emit widthChosen(m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                             static_cast<float>(std::round(pixels / widthUnit() * 100) / 100));
    });
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& cell) { emit raceChosen(funGetText(raceKeyColumn, cell.row())); });

    auto* menu = newControl<QMenu>("mnuHenshu", "編集", this);
    menu->addAction("コピー", this, &ListGrid::copySelection)->setObjectName("mnucopy");
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this, menu](QPoint place) { menu->popup(viewport()->mapToGlobal(place)); });
}

void ListGrid::showList(db::RecordSet list, const QList<DisplayItem>& items, const ColorSettings& colours)
{
    // The model must have its columns before any can be hidden or sized.
    m_model->setList(std::move(list), colours);
    for (int column = 0; column < firstItemColumn; ++column)
        hideColumn(column);
    int column = firstItemColumn;
    // Widths are matched by position, so the items must come in the order of the model's columns
    // from firstItemColumn on.
    for (const DisplayItem& item : items)
        setColumnWidth(column++, pixelsOf(item.width));
    updateGeometries();
    // Last, when the list already has its widths, so an exception from here could not leave
    // columns unsized.
    m_model->checkColourValues();
}

void ListGrid::clearList()
{
    m_model->setList({}, {});
}

QString ListGrid::funGetText(int column, int row) const
{
    return m_model->cellText(row, column);
}

int ListGrid::pixelsOf(float width) const
{
    constexpr double widest = 10000;
    // A width from the settings may be negative or huge; the limits keep it from 0 to 10000
    // pixels.
    return qRound(std::clamp(width * widthUnit(), 0.0, widest));
}

double ListGrid::widthUnit() const
{
    // The tenth on top keeps the headings of narrow columns apart.
    return 1.1 * fontMetrics().horizontalAdvance(u'全');
}

void ListGrid::sortByHeader(int column)
{
    // A second click on the same heading turns ascending into descending, a third turns it back;
    // another heading starts ascending.
    const bool flip = column == m_lastSortColumn && m_sortOrder == Qt::AscendingOrder;
    m_sortOrder = flip ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_lastSortColumn = column;
    m_log.trap("vaSpread1_Click", [&] {
        const BusyPointer busy;
        m_model->sort(column, m_sortOrder);
    });
}

void ListGrid::copySelection() const
{
    const BusyPointer busy;
    QRect block;
    // The ranges are joined into one rectangle. With nothing selected it stays empty, the loop
    // does not run and the clipboard gets an empty text.
    for (const QItemSelectionRange& range : selectionModel()->selection())
        block |= QRect(range.left(), range.top(), range.width(), range.height());

    QString text;
    for (int row = block.top(); row <= block.bottom(); ++row) {
        QStringList cells;
        // A selection of whole rows also covers the hidden columns, which are left out of the
        // copy.
        for (int column = std::max(block.left(), firstItemColumn); column <= block.right(); ++column)
            cells += funGetText(column, row);
        // Tabs between cells and a line end after each row let a spreadsheet take the text as a
        // table.
        text += cells.join(u'\t') + "\r\n";
    }
    QGuiApplication::clipboard()->setText(text);
}

void ListGrid::keyPressEvent(QKeyEvent* event)
{
    // The view's own copy takes only the current cell.
    if (event->matches(QKeySequence::Copy))
        copySelection();
    else
        QTableView::keyPressEvent(event);
}

} // namespace zq::watchlist
