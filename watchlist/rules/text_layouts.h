#pragma once

#include <QString>

namespace zq::db {
class RecordSet;
}

// The list as the text of a file or of the clipboard. Lines end with CR LF.
namespace zq::watchlist {

enum class TextLayout { Full, Mail, Simple, Comment };

QString fixedWidthText(db::RecordSet list, TextLayout layout);

// One line for each horse. Nothing is quoted, since the program that reads the file expects no quotes.
QString csvText(db::RecordSet list, const QString& date);
// The date (yyyymmdd), then course, meeting, day and race as two decimal digits each.
QString funRaceID(const QString& raceKey, const QString& date);

// Each takes the list in the order that it groups by.
QString reportByRace(db::RecordSet list);
QString reportByFavourite(db::RecordSet list);

} // namespace zq::watchlist
