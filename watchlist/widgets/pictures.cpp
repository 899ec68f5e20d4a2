/*
 * Draws the start-up form's background and the CSV button's icon with painter calls in fixed
 * coordinates. Each picture is laid out in its own small unit grid and scaled from there.
 */
#include "watchlist/widgets/pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace zq::watchlist {

void paintRacecourse(QPainter& painter, const QRect& area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setViewport(area);
    // Maps a grid of 520 by 120 units onto the area, stretching each direction separately. In an
    // area 1040 pixels wide a unit is two pixels across. The closing restore gives the caller back
    // its own coordinates.
    painter.setWindow(0, 0, 520, 120);

    QLinearGradient sky(0, 0, 0, 70);
    sky.setColorAt(0, QColor(222, 238, 252));
    sky.setColorAt(1, Qt::white);
    painter.fillRect(0, 0, 520, 120, sky);

    QPainterPath hills({0, 110});
    hills.lineTo(0, 72);
    hills.cubicTo(50, 56, 90, 100, 170, 106);
    hills.lineTo(350, 106);
    hills.cubicTo(420, 100, 470, 62, 520, 78);
    hills.lineTo(520, 110);
    painter.fillPath(hills, QColor(208, 232, 204));
    // Drawn after the hills so that it covers their lower edge, which reaches down to 110.
    painter.fillRect(0, 106, 520, 14, QColor(104, 176, 100));

    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawLine(0, 109, 520, 109);
    // The posts stand at 10, 35 and so on up to 510, which makes 21.
    for (int post = 10; post < 520; post += 25)
        painter.drawLine(post, 109, post, 116);

    // The winning post.
    painter.setPen(QPen(QColor(150, 150, 150), 2));
    painter.drawLine(488, 76, 488, 108);
    painter.setPen(QPen(QColor(214, 60, 60), 3));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(488, 70), 7, 7);
    painter.restore();
}

QIcon csvPicture(const QColor& textColour)
{
    constexpr int sharpness = 3;
    // Holds 450 by 108 real pixels, while the ratio set next lets the drawing below use 150 by 36.
    QPixmap picture(csvPictureSize * sharpness);
    picture.setDevicePixelRatio(sharpness);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor green(46, 125, 70);
    painter.setPen(QPen(green, 1.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(14, 4, 32, 28, 2, 2);
    painter.fillRect(14, 4, 32, 7, green);
    painter.setPen(QPen(green, 1));
    painter.drawLines(QList<QLine>{{14, 18, 46, 18}, {14, 25, 46, 25}, {25, 11, 25, 32}, {35, 11, 35, 32}});
    painter.setBrush(green);
    painter.drawPolygon(QPolygon({{53, 15}, {64, 15}, {64, 10}, {73, 18}, {64, 26}, {64, 21}, {53, 21}}));

    QFont font = painter.font();
    font.setPixelSize(24);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(textColour);
    painter.drawText(QRect(80, 0, 70, 34), Qt::AlignVCenter, "CSV");
    // The painter has to let go of the pixmap before it is turned into an icon.
    painter.end();
    return picture;
}

} // namespace zq::watchlist
