/*
 * Breaks column headings over several lines, sizes and paints the header to match, and reports a
 * width the user has dragged. sizeHint and paintSection both take their lines from linesOf, so the
 * height asked for suits the text drawn. A press clears m_resizedColumn, sectionResized sets it,
 * and the release reads it.
 */
#include "watchlist/widgets/list_header.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionHeader>

#include <algorithm>

namespace zq::watchlist {
namespace {

constexpr int mostLines = 4;

} // namespace

// Fills the last line word by word for as long as fits agrees. With room for four characters,
// 単勝オッズ becomes 単勝 and オッズ. A character that does not fit even alone still gets its own line, so
// no text is lost here.
QStringList wrapHeading(const QString& heading, const std::function<bool(const QString& line)>& fits)
{
    // Japanese has no blanks to break at. A run of kana or letters is a word, and so, mostly, are two kanji.
    static const QRegularExpression words("[ァ-ー]+|[ぁ-ん]+|[A-Za-z]+|[一-龥]{1,2}|.");
    QStringList lines;
    const auto add = [&](const QString& piece) {
        if (!lines.isEmpty() && fits(lines.back() + piece))
            lines.back() += piece;
        else
            lines += piece;
    };
    for (const QRegularExpressionMatch& match : words.globalMatch(heading)) {
        if (const QString word = match.captured(); fits(word))
            add(word);
        else
            std::ranges::for_each(word, add);
    }
    return lines;
}

ListHeader::ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setMinimumSectionSize(0);

    // Small enough for two characters a line in the narrowest of the usual columns.
    QFont small = font();
    // lineHeight needs a size in pixels, which a font set in points does not report. A character
    // 12 pixels wide gives a size of 11.
    small.setPixelSize(fontMetrics().horizontalAdvance(u'全') * 11 / 12);
    setFont(small);

    connect(this, &QHeaderView::sectionResized, this, [this](int column) { m_resizedColumn = column; });
}

QStringList ListHeader::linesOf(int column) const
{
    const auto fits = [&](const QString& line) {
        return fontMetrics().horizontalAdvance(line) < sectionSize(column);
    };
    return wrapHeading(model()->headerData(column, Qt::Horizontal).toString(), fits).mid(0, mostLines);
}

// Closer than the font's own spacing, which would cost the list a row.
int ListHeader::lineHeight() const
{
    return font().pixelSize() * 5 / 4;
}

QSize ListHeader::sizeHint() const
{
    int lines = 1;
    // A hidden column has size 0, where nothing fits; its heading would fall into single
    // characters and make the header too high.
    for (int column = 0; column < count(); ++column)
        if (sectionSize(column) > 0)
            lines = std::max(lines, static_cast<int>(linesOf(column).size()));
    return {length(), lines * lineHeight() + 8};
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

    const QStringList lines = linesOf(column);
    QRect place = area.adjusted(0, 0, -1, 0);
    // Moves the first line up so that the whole block is centred: three lines of 13 pixels start
    // at -13 and follow at 0 and 13.
    place.translate(0, (1 - static_cast<int>(lines.size())) * lineHeight() / 2);
    for (const QString& line : lines) {
        painter->drawText(place, Qt::AlignCenter, line);
        place.translate(0, lineHeight());
    }
}

void ListHeader::mousePressEvent(QMouseEvent* event)
{
    // Widths set by the program also raise sectionResized. Forgetting them here leaves just those
    // of this drag to be reported.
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
