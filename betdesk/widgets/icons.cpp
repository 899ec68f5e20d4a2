/*
 * Paints the program's two icons in code. Both public functions hand a drawing routine to
 * drawnIcon, which runs it once per size and gathers the pixmaps in one QIcon.
 */
#include "betdesk/widgets/icons.h"

#include <QPainter>
#include <QPainterPath>

namespace zq::betdesk {
namespace {

constexpr QColor turf(0x1b, 0x7a, 0x43);

// The picture is drawn on a square of 32 units, for each size afresh.
QIcon drawnIcon(void (*draw)(QPainter&))
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        QPixmap picture(size, size);
        // A new pixmap has undefined contents, so without this the area around the drawing would
        // show whatever was in memory.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // Stretches the 32 units over the whole pixmap, pen widths included: at size 16 a unit is
        // half a pixel, at size 64 two.
        painter.setWindow(0, 0, 32, 32);
        draw(painter);
        // The painter must let go of the pixmap before it is handed to the icon.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

QIcon programIcon()
{
    return drawnIcon([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(turf);
        painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);

        QPainterPath shoe({8, 7.5});
        shoe.lineTo(11.5, 7.5);
        shoe.cubicTo(6, 16, 8, 25, 16, 25);
        shoe.cubicTo(24, 25, 26, 16, 20.5, 7.5);
        shoe.lineTo(24, 7.5);
        painter.strokePath(shoe,
                           QPen(QColor(0xff, 0xe0, 0x82), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    });
}

QIcon hideIcon()
{
    return drawnIcon([](QPainter& painter) {
        painter.setPen(QPen(turf, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygon({{18, 9}, {18, 4}, {4, 4}, {4, 28}, {18, 28}, {18, 23}}));
        painter.drawLine(12, 16, 28, 16);
        painter.drawPolyline(QPolygon({{24, 11}, {29, 16}, {24, 21}}));
    });
}

} // namespace zq::betdesk
