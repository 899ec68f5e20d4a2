/*
 * Runs grouped queries whose results become the choices of the filters: dates, venues, groups and
 * names come from T当日注目馬, authors from お気に入り. Grouping lets a value that many rows share appear
 * once, and the queries do the ordering. Nothing is kept here between calls.
 */
#include "watchlist/rules/filter_choices.h"

#include "watchlist/rules/analysis_database.h"
#include "watchlist/rules/conditions.h"
#include "watchlist/rules/filters.h"

namespace zq::watchlist {

QStringList hitDates(const AnalysisDatabase& database, const QString& raceKey)
{
    QStringList dates = database.readTexts("select 年月日 from T当日注目馬" +
                                           Conditions().equalIfGiven("レースキー", raceKey).clause() +
                                           " group by 年月日 order by 年月日 desc");
    // Sorted while still yyyymmdd, where text order is date order; only then does 20240105 become
    // 2024/01/05.
    for (QString& date : dates)
        date = shownDate(date);
    return dates;
}

QList<Venue> hitVenues(const AnalysisDatabase& database)
{
    QList<Venue> venues;
    // The first two characters of the race key are the course code, so a venue name stored with
    // two codes gives two entries.
    db::RecordSet row = database.TBOpr("select 開催場所,mid(レースキー,1,2) AS BA from T当日注目馬 "
                                       "group by 開催場所,mid(レースキー,1,2) order by 開催場所");
    for (; !row.atEnd(); row.moveNext())
        venues.append({row.value("開催場所").textOrEmpty(), row.value("BA").textOrEmpty()});
    return venues;
}

QStringList hitGroups(const AnalysisDatabase& database)
{
    return database.readTexts("select グループ名 from T当日注目馬 group by グループ名 order by グループ名");
}

QStringList hitNames(const AnalysisDatabase& database, const QString& group)
{
    return database.readTexts("select 名称 from T当日注目馬" +
                              Conditions().equal("グループ名", group).clause() +
                              " group by 名称 order by 名称");
}

QStringList favouriteAuthors(const AnalysisDatabase& database)
{
    return database.readTexts("select 作者名 from お気に入り group by 作者名 order by 作者名");
}

} // namespace zq::watchlist
