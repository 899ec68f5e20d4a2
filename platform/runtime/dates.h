#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace zq {

// The local date and time. Handed down from main, so that a test can choose the day.
using Clock = std::function<QDateTime()>;
Clock systemClock();

// Reads year, month and day separated by "/" or "-", or month, day and year (of four digits) separated by
// "/", optionally followed by a time of day. Only the years 100 to 9999 are dates.
std::optional<QDateTime> tryToDateTime(QStringView text);
// Fails with error 13 for a text that is no date.
QDateTime toDateTime(QStringView text);

// The standard text form: yyyy/mm/dd, followed by the time unless that is midnight.
QString dateText(QDate date);
QString dateText(const QDateTime& moment);

// A month or day beyond its range carries into the next (the day 0 is the last of the month before), and the
// years 0 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999. Fails with error 5 outside the years 100 to
// 9999.
QDateTime dateSerial(int year, int month, int day);

// The units of date arithmetic.
enum class DateInterval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// From "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n" or "s", in any case; fails with error 5 for another.
DateInterval dateInterval(QStringView name);

// Months and years keep the day where the month has it, and otherwise take its last. Fails with error 5
// beyond the years 100 to 9999.
QDateTime addToDate(DateInterval interval, std::int64_t count, const QDateTime& moment);

// How many boundaries of the interval lie after the first moment up to the second; negative when the second
// is earlier. A week ("ww") begins on the first day, 1 for Sunday to 7 for Saturday, while "w" counts whole
// weeks of days.
std::int64_t dateDifference(DateInterval interval, const QDateTime& first, const QDateTime& second,
                            int firstDayOfWeek);

// A number of days later, or earlier when it is negative, of which a fraction is part of a day (to the
// nearest second). Fails with error 5 beyond the years 100 to 9999, or for a count that is no number.
QDateTime addDays(const QDateTime& moment, double days);

// The days from the first moment to the second, with a fraction for part of a day; negative when the second
// is earlier.
double daysBetween(const QDateTime& first, const QDateTime& second);

// 1 for the week's first day, which is 1 for Sunday to 7 for Saturday.
int weekday(QDate date, int firstDayOfWeek);

} // namespace zq
