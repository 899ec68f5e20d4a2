#pragma once

#include <QStringList>

// What the filters offer, in the order in which they offer it.
namespace zq::watchlist {

class AnalysisDatabase;

struct Venue {
    QString name;
    QString code;
};

// As yyyy/mm/dd, newest first. An empty race key means all races.
QStringList hitDates(const AnalysisDatabase& database, const QString& raceKey);
QList<Venue> hitVenues(const AnalysisDatabase& database);
QStringList hitGroups(const AnalysisDatabase& database);
QStringList hitNames(const AnalysisDatabase& database, const QString& group);
// Also of the favourites without a hit.
QStringList favouriteAuthors(const AnalysisDatabase& database);

} // namespace zq::watchlist
