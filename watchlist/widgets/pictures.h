#pragma once

#include <QIcon>

class QPainter;
class QRect;

// Drawn rather than loaded, so that they are sharp at any scale.
namespace zq::watchlist {

// A pale sky over a rail and turf, quiet enough to write on.
void paintRacecourse(QPainter& painter, const QRect& area);

inline constexpr QSize csvPictureSize(150, 36);
QIcon csvPicture(const QColor& textColour);

} // namespace zq::watchlist
