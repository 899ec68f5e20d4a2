/*
 * Looks up a race's key from its date, course and number, and goes back from a key to the date or
 * the course's name. The lookups in the programme tables follow the order of one array, and the
 * first table with a match decides. GetRaceKey and GetRaceDate run under reportUnder and pass the
 * same onFailure to their queries, so the caller's choice also governs errors met further down.
 */
#include "common/races.h"

#include "common/database_access.h"
#include "platform/database/sql.h"
#include "platform/runtime/format.h"
#include "racing/courses.h"

namespace zq {
namespace {

constexpr const char* programmes[] = {"T番組データ", "D番組データ"};

QString courseCode(Services& services, const db::Database& database, const QString& course,
                   OnFailure onFailure)
{
    // An unknown course leaves no row to copy, and the reports of that are its only trace in the log.
    OwArgvBag row;
    TBTak(services, row, TBOpn(services, database, "SELECT * FROM C場 WHERE 場 = ?;", {course}, onFailure));
    return row.Item(u"場コード");
}

QString raceKeyOf(Services& services, const db::Database& database, QDate date, const QString& course,
                  int race, OnFailure onFailure)
{
    // Without a code the pattern could match another course's race.
    const QString code = courseCode(services, database, course, onFailure);
    if (code.isEmpty())
        return QString();

    // With the code 05, a date in 2024 and race 3 the pattern is 0524*03. The star covers meeting
    // and day, which the caller does not give; the date condition in the query narrows them down.
    const QString pattern =
        db::withoutWildcards(code) + date.toString(u"yy") + u'*' + formatNumber(race, u"00");
    for (const QString programme : programmes) {
        const db::RecordSet rows =
            TBOpn(services, database,
                  "SELECT レースキー FROM " + programme + " WHERE 年月日 = ? AND レースキー LIKE ?;",
                  {date.toString(u"yyyyMMdd"), pattern}, onFailure);
        if (!rows.atEnd())
            return rows.value("レースキー").text();
    }
    return QString();
}

} // namespace

QString GetRaceKey(Services& services, const db::Database& database, QDate date, const QString& course,
                   int race, OnFailure onFailure)
{
    return reportUnder<QString>(services, "GetRaceKey", onFailure,
                                [&] { return raceKeyOf(services, database, date, course, race, onFailure); });
}

std::optional<QDate> GetRaceDate(Services& services, const db::Database& database, const QString& raceKey,
                                 OnFailure onFailure)
{
    using Result = std::optional<QDate>;
    return reportUnder<Result>(services, "GetRaceDate", onFailure, [&]() -> Result {
        for (const QString programme : programmes) {
            const db::RecordSet rows =
                TBOpn(services, database, "SELECT 年月日 FROM " + programme + " WHERE レースキー = ?;",
                      {raceKey}, onFailure);
            // A record set that tests false ends the search without asking the other table; one
            // that is merely at its end lets the loop go on.
            if (!rows)
                break;
            if (!rows.atEnd()) {
                // The stored text 20240107 becomes 2024/01/07 before it is parsed.
                const auto moment = tryToDateTime(formatText(rows.value("年月日").text(), u"@@@@/@@/@@"));
                return moment ? Result(moment->date()) : std::nullopt;
            }
        }
        return std::nullopt;
    });
}

QString GetJomei(const QString& raceKey)
{
    return courseName(raceKey.left(2));
}

} // namespace zq
