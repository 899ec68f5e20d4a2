/*
 * Breaks a row of items into lines as the width demands. arrange computes all the places, and both
 * the height query and the real placement use it, so the two cannot disagree.
 */
#include "watchlist/widgets/flow_layout.h"

namespace zq::watchlist {

FlowLayout::~FlowLayout()
{
    // The layout owns its items; takeAt hands that ownership to the caller.
    qDeleteAll(m_items);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < count() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const
{
    const QList<QRect> places = arrange(width);
    // The items of a line are equally high, so the last one marks the lower edge. QRect's bottom
    // is top + height - 1, hence the 1.
    return places.isEmpty() ? 0 : places.back().bottom() + 1 + contentsMargins().bottom();
}

QSize FlowLayout::minimumSize() const
{
    QSize size(0, 0);
    // Room for the largest single item; the height of wrapped lines comes from heightForWidth.
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->sizeHint());
    return size.grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& area)
{
    QLayout::setGeometry(area);
    const QList<QRect> places = arrange(area.width());
    for (int i = 0; i < count(); ++i)
        m_items[i]->setGeometry(places[i].translated(area.topLeft()));
}

QList<QRect> FlowLayout::arrange(int width) const
{
    const QMargins margins = contentsMargins();
    QList<QRect> places;
    qsizetype lineStart = 0;
    QPoint next(margins.left(), margins.top());
    int lineHeight = 0;
    for (const QLayoutItem* item : m_items) {
        const QSize size = item->sizeHint();
        // The first item of a line never wraps, however wide, or it would leave an empty line.
        if (places.size() > lineStart && next.x() + size.width() > width - margins.right()) {
            next = {margins.left(), next.y() + lineHeight + spacing()};
            lineStart = places.size();
            lineHeight = 0;
        }
        places.append({next, size});
        next.rx() += size.width() + spacing();
        lineHeight = std::max(lineHeight, size.height());
        // A taller item also raises those already placed in its line.
        for (qsizetype i = lineStart; i < places.size(); ++i)
            places[i].setHeight(lineHeight);
    }
    return places;
}

} // namespace zq::watchlist
