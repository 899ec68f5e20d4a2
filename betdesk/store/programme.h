#pragma once

#include <QStringList>

#include <optional>

namespace zq {
struct Services;
namespace db {
class Database;
}
} // namespace zq

// What the race programme in Zq.mdb says. An error is reported and, unless said otherwise, the caller gets
// what was read before it.
namespace zq::betdesk {

struct SaleDayProgramme {
    std::optional<QString> day; // yyyy/mm/dd; nothing for a day without races
    std::optional<bool> racesTomorrow;
    std::optional<QStringList> courses;
    std::optional<QStringList> races; // of all the day's courses together, "1" to "12"
};

// Of today (0) or tomorrow (1); in debug mode, of the latest day in the table.
SaleDayProgramme readProgramme(Services& services, int dayOffset);

// 0 for a race that is not in the programme, and when any of the three is empty.
int readRunnerCount(Services& services, const QString& saleDay, const QString& course, const QString& race);
// The same for a race key, and 0 where the count is empty too. A failure is reported, and the error thrown on
// to the caller, which must not take it for a race without runners.
int runnersOf(Services& services, const db::Database& database, const QString& raceKey);

} // namespace zq::betdesk
