#pragma once

#include "watchlist/rules/analysis_ini.h"

#include <optional>

namespace zq::watchlist {

// The share of the list that a build replaces. An empty text restricts nothing.
struct BuildScope {
    QString date; // yyyymmdd
    QString courseCode;
    QString race;
    QString group;
    QString name;
    QString author;
};

// The statements of one build.
class BuildQueries {
public:
    // A race key takes the place of the whole scope. With a past day (yyyymmdd), that day's races are
    // searched in the past tables.
    BuildQueries(const AnalysisIni& analysis, const BuildScope& scope, const QString& raceKey,
                 std::optional<QString> pastDay);

    QString deletion() const;
    QString favourites(bool withoutPreRaceData) const;
    // The runners that meet a favourite's condition. Fails for one that would reach past the scope.
    QString hits(const QString& condition) const;
    // A query on the current tables, turned to the past ones if the build is for a past day.
    QString forTheDay(const QString& query) const;

private:
    const AnalysisIni& m_analysis;
    BuildScope m_scope;
    QString m_raceKey;
    std::optional<QString> m_pastDay;
};

} // namespace zq::watchlist
