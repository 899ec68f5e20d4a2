#pragma once

#include <QString>

#include <functional>

namespace zq::db {
class RecordSet;
}

// The list as the text of a file or of the clipboard. Lines end with CR LF.
namespace zq::watchlist {

enum class TextLayout { Full, Mail, Simple, Comment };

// Takes the text piece by piece, as the list is read, so that none of it need be held whole.
using TextSink = std::function<void(const QString& text)>;

void fixedWidthText(db::RecordSet list, TextLayout layout, const TextSink& write);

// One line for each horse. Nothing is quoted, since the program that reads the file expects no quotes.
void csvText(db::RecordSet list, const QString& date, const TextSink& write);
// The date (yyyymmdd), then course, meeting, day and race as two decimal digits each.
QString funRaceID(const QString& raceKey, const QString& date);

// Each takes the list in the order that it groups by.
void reportByRace(db::RecordSet list, const TextSink& write);
void reportByFavourite(db::RecordSet list, const TextSink& write);

} // namespace zq::watchlist
