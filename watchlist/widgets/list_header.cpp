#include "watchlist/widgets/list_header.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace zq::watchlist {
namespace {

constexpr int wrapped = Qt::AlignCenter | Qt::TextWrapAnywhere;
constexpr int mostLines = 4;

} // namespace

ListHeader::ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setMinimumSectionSize(0);

    // Small enough for two characters a line in the narrowest of the usual columns.
    QFont small = font();
    small.setPixelSize(fontMetrics().horizontalAdvance(u'全') * 11 / 12);
    setFont(small);

    connect(this, &QHeaderView::sectionResized, this, [this](int column) { m_resizedColumn = column; });
}

QString ListHeader::caption(int column) const
{
    return model()->headerData(column, Qt::Horizontal).toString();
}

QSize ListHeader::sizeHint() const
{
    const int line = fontMetrics().height();
    int height = line;
    for (int column = 0; column < count(); ++column)
        if (const int width = sectionSize(column); width > 1)
            height = std::max(
                height, fontMetrics().boundingRect(0, 0, width - 1, 0, wrapped, caption(column)).height());
    return {length(), std::min(height, mostLines * line) + 4};
}

void ListHeader::paintSection(QPainter* painter, const QRect& area, int column) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = area;
    option.section = column;
    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    painter->restore();
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(area.adjusted(0, 0, -1, 0), wrapped, caption(column));
}

void ListHeader::mousePressEvent(QMouseEvent* event)
{
    m_resizedColumn = -1;
    QHeaderView::mousePressEvent(event);
}

void ListHeader::mouseReleaseEvent(QMouseEvent* event)
{
    QHeaderView::mouseReleaseEvent(event);
    if (const int column = std::exchange(m_resizedColumn, -1); column >= 0)
        emit widthChosen(column, sectionSize(column));
}

} // namespace zq::watchlist
