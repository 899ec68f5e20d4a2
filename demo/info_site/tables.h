#pragma once

#include "demo/info_site/races.h"

#include <QStringList>

// The tables of the information site's pages, as markup.
namespace zq::demo::info {

QString th(const QString& content, int columns = 1);
QString td(const QString& content, int columns = 1);
QString row(const QStringList& cells);
QString table(const QStringList& rows);
// One that only places other things, and so has no lines.
QString layoutTable(const QStringList& rows);

QString grouped(int number);
// "3-12", or "7→3→15" where the order counts.
QString combinationText(Bet bet, const Numbers& numbers);

QString winPlaceBracketTables(const Race& race);
QString quinellaTables(const Race& race);
QString exactaTables(const Race& race);
QString wideTable(const Race& race);
QString trioTable(const Race& race, int pivot);
QString trifectaTable(const Race& race, int pivot);
QString popularityTable(const Race& race, Bet bet);

QString raceCardTable(const Race& race);
QString resultTables(const Race& race);
QString payoutTable(const Meeting& meeting);

} // namespace zq::demo::info
