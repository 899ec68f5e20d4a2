/*
 * Reads the race programme from the database: the sale day with its courses and race numbers, and
 * the runner count of a race. readProgramme and readRunnerCount run inside the log's trap, which
 * reports an error and lets them return something usable. runnersOf passes its error on instead,
 * because the send must tell a failed query from a race without runners.
 */
#include "betdesk/store/programme.h"

#include "common/database_access.h"
#include "common/races.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"

namespace zq::betdesk {
namespace {

const char* const runnersQuery = "SELECT 頭数 FROM T番組データ WHERE レースキー = ?";

QString dayKeyOf(QDate date)
{
    return date.toString(u"yyyyMMdd");
}

QStringList firstColumn(db::RecordSet rows)
{
    // A null becomes an empty text and still takes its place in the list, while a query without
    // rows gives an empty list.
    QStringList values;
    for (; !rows.atEnd(); rows.moveNext())
        values.append(rows.value(0).textOrEmpty());
    return values;
}

// The programme is filled in place and not returned, so that whatever was set before an error
// reaches the caller of readProgramme. The order of the queries therefore decides what survives.
void read(Services& services, int dayOffset, SaleDayProgramme& programme)
{
    const db::Database database = DBOpn(services, services.settings.ZqMdbPath);
    const auto ask = [&](const QString& query, const db::Parameters& parameters = {}) {
        return firstColumn(TBOpn(services, database, query, parameters));
    };
    const auto hasRaces = [&](const QString& dayKey) {
        return !ask("SELECT DISTINCT 年月日 FROM T番組データ WHERE 年月日 = ?", {dayKey}).isEmpty();
    };

    // The clock is read once, so that today and tomorrow stay a day apart even if midnight passes
    // between the queries.
    const QDate today = services.clock().date();
    // In debug mode dayOffset has no effect. value(0) gives an empty text when there is no row,
    // where indexing would fail.
    const QString dayKey = services.DebugMode ? ask("SELECT MAX(年月日) FROM T番組データ").value(0)
                                              : dayKeyOf(today.addDays(dayOffset));
    // A day without races leaves day unset, but courses and races are still queried and become
    // empty lists, not unset ones.
    if (hasRaces(dayKey))
        programme.day = formatText(dayKey, u"@@@@/@@/@@");
    // Tomorrow is counted from the clock, whatever day was chosen above.
    programme.racesTomorrow = hasRaces(dayKeyOf(today.addDays(1)));
    // Mid counts from 1, so the course code is the first two characters of the race key. The race
    // number below is characters 7 and 8.
    programme.courses = ask("SELECT 場 FROM C場 WHERE 場コード In "
                            "(SELECT Mid(レースキー,1,2) FROM T番組データ WHERE 年月日 = ?)",
                            {dayKey});
    // Grouping gives each number once, although several courses run a race of that number on the
    // same day.
    const QStringList races =
        ask("SELECT Mid(レースキー,7,2) FROM T番組データ WHERE 年月日 = ? GROUP BY Mid(レースキー,7,2)",
            {dayKey});
    // The optional is filled only after the query has returned, so it stays unset if that fails.
    QStringList& numbers = programme.races.emplace();
    for (const QString& race : races)
        numbers.append(QString::number(toInteger(race)));
}

} // namespace

SaleDayProgramme readProgramme(Services& services, int dayOffset)
{
    SaleDayProgramme programme;
    services.log.trap("SetCombo", [&] { read(services, dayOffset, programme); });
    return programme;
}

int readRunnerCount(Services& services, const QString& saleDay, const QString& course, const QString& race)
{
    const auto day = tryToDateTime(saleDay);
    // An incomplete choice is answered before the database is opened, and nothing is reported for
    // it.
    if (!day || course.isEmpty() || race.isEmpty())
        return 0;
    return services.log.trap("SetTousu", 0, [&] {
        const db::Database database = DBOpn(services, services.settings.ZqMdbPath);
        const QString key = GetRaceKey(services, database, day->date(), course, toInteger(race));
        if (key.isEmpty())
            return 0;
        // An empty count is reported: the pads would offer no number, and the user must learn why.
        const auto rows = TBOpn(services, database, runnersQuery, {key});
        return rows.atEnd() ? 0 : rows.value(0).toLong();
    });
}

int runnersOf(Services& services, const db::Database& database, const QString& raceKey)
{
    const auto rows = TBOpn(services, database, runnersQuery, {raceKey}, OnFailure::Throw);
    // A null count is tested for and becomes 0, which checkCombination takes as unknown and
    // answers by allowing a full field.
    return rows.atEnd() || rows.value(0).isNull() ? 0 : rows.value(0).toLong();
}

} // namespace zq::betdesk
