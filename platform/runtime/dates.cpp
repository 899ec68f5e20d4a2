/*
 * Reads, writes and calculates local dates. Adding to a date looks the interval up in one table
 * and then goes one of two ways: in months, through the calendar, or in seconds counted from the
 * start of Julian day 0. Calculated moments pass withinRange before they are returned, while
 * differences are plain counts without a range check.
 */
#include "platform/runtime/dates.h"

#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace zq {
namespace {

constexpr int firstYear = 100;
constexpr int lastYear = 9999;

QDateTime withinRange(const QDateTime& moment)
{
    const int year = moment.date().year();
    if (!moment.isValid() || year < firstYear || year > lastYear)
        throw Error(errors::InvalidCall, "日付が範囲を超えています。");
    return moment;
}

// Seconds from a fixed day, without the time zone: the family's dates have none.
// What DateAdd adds for one of each.
struct Unit {
    std::int64_t months = 0;
    std::int64_t seconds = 0;
};

struct NamedInterval {
    QStringView name;
    DateInterval interval;
    Unit unit;
};

constexpr std::int64_t secondsOfDay = 86'400;

// Every DateInterval needs a row with either months or seconds set, because addToDate uses what
// its search finds without testing for a miss. The units y, d and w all add one day; only
// dateDifference tells w apart.
constexpr NamedInterval intervals[] = {
    {u"yyyy", DateInterval::Year, {.months = 12}},
    {u"q", DateInterval::Quarter, {.months = 3}},
    {u"m", DateInterval::Month, {.months = 1}},
    {u"y", DateInterval::DayOfYear, {.seconds = secondsOfDay}},
    {u"d", DateInterval::Day, {.seconds = secondsOfDay}},
    {u"w", DateInterval::Weekday, {.seconds = secondsOfDay}},
    {u"ww", DateInterval::Week, {.seconds = 7 * secondsOfDay}},
    {u"h", DateInterval::Hour, {.seconds = 3600}},
    {u"n", DateInterval::Minute, {.seconds = 60}},
    {u"s", DateInterval::Second, {.seconds = 1}},
};

std::int64_t secondsOf(const QDateTime& moment)
{
    // Julian day numbers are positive for the years that count as dates here, so dividing these
    // seconds rounds down. Milliseconds are dropped.
    return moment.date().toJulianDay() * secondsOfDay + moment.time().msecsSinceStartOfDay() / 1000;
}

std::int64_t monthsOf(QDate date)
{
    return std::int64_t{date.year()} * 12 + date.month() - 1;
}

QDate startOfWeek(QDate date, int firstDayOfWeek)
{
    return date.addDays(1 - weekday(date, firstDayOfWeek));
}

} // namespace

Clock systemClock()
{
    return [] { return QDateTime::currentDateTime(); };
}

std::optional<QDateTime> tryToDateTime(QStringView text)
{
    // Groups 1 to 3 hold a date with the year first, 4 to 6 one with the month first, and 7 to 9
    // the time, so "04/05/2024" is April 5. A group that took no part reads as 0, which makes a
    // missing time midnight.
    static const QRegularExpression notation(QRegularExpression::anchoredPattern(
        uR"((?:(\d{4})[/-](\d\d?)[/-](\d\d?)|(\d\d?)/(\d\d?)/(\d{4}))(?:(?: +|T)(\d\d?):(\d\d?)(?::(\d\d?))?)?)"));
    const auto match = notation.match(foldWidth(text.trimmed()));
    const auto field = [&](int group) { return match.capturedView(group).toInt(); };
    const bool yearFirst = match.hasCaptured(1);
    const QDate date = yearFirst ? QDate(field(1), field(2), field(3)) : QDate(field(6), field(4), field(5));
    const QTime time(field(7), field(8), field(9));
    // An impossible day such as 2024/2/30 is rejected here, not carried over as in dateSerial.
    // Years have four digits in this notation, so no upper limit is tested.
    if (!match.hasMatch() || !date.isValid() || !time.isValid() || date.year() < firstYear)
        return std::nullopt;
    return QDateTime(date, time);
}

QDateTime toDateTime(QStringView text)
{
    if (const auto moment = tryToDateTime(text))
        return *moment;
    throw Error(errors::TypeMismatch);
}

QString dateText(QDate date)
{
    return date.toString(u"yyyy/MM/dd");
}

QString dateText(const QDateTime& moment)
{
    return moment.time() == QTime(0, 0) ? dateText(moment.date()) : moment.toString(u"yyyy/MM/dd H:mm:ss");
}

QDateTime dateSerial(int year, int month, int day)
{
    if (year >= 0 && year <= 29)
        year += 2000;
    else if (year >= 30 && year <= 99)
        year += 1900;
    if (year < firstYear || year > lastYear)
        throw Error(errors::InvalidCall, "日付が範囲を超えています。");
    const QDate firstOfYear(year, 1, 1);
    // Months are added to January 1, since every month has a day 1, and days after them: (2023,
    // 14, 31) goes to 2024-02-01 and on to 2024-03-02. The carry may leave the range that the year
    // was checked for, hence the second check.
    return withinRange(firstOfYear.addMonths(month - 1).addDays(day - 1).startOfDay());
}

DateInterval dateInterval(QStringView name)
{
    for (const auto& [known, interval, unit] : intervals)
        if (name.compare(known, Qt::CaseInsensitive) == 0)
            return interval;
    throw Error(errors::InvalidCall, "日付の単位「" + name.toString() + "」は使えません。");
}

QDateTime addToDate(DateInterval interval, std::int64_t count, const QDateTime& moment)
{
    const Unit unit = std::ranges::find(intervals, interval, &NamedInterval::interval)->unit;
    // Any count beyond these leaves the range of dates, and the arithmetic below cannot overflow.
    constexpr std::int64_t mostMonths = std::int64_t{lastYear} * 12;
    constexpr std::int64_t mostSeconds = mostMonths * 31 * secondsOfDay;
    // The limit is divided by the unit so that the count is judged before it is multiplied: for
    // years it is 119988 / 12 = 9999.
    const std::int64_t most = unit.months > 0 ? mostMonths / unit.months : mostSeconds / unit.seconds;
    if (count < -most || count > most)
        throw Error(errors::InvalidCall, "日付が範囲を超えています。");

    if (unit.months > 0)
        return withinRange({moment.date().addMonths(static_cast<int>(count * unit.months)), moment.time()});
    // Counted without the time zone, so that no change to summer time moves the hour.
    const std::int64_t seconds = secondsOf(moment) + count * unit.seconds;
    // Dividing a negative count would round towards zero and leave a negative time of day, so it
    // is refused before the split.
    if (seconds < 0)
        throw Error(errors::InvalidCall, "日付が範囲を超えています。");
    return withinRange({QDate::fromJulianDay(seconds / secondsOfDay),
                        QTime::fromMSecsSinceStartOfDay(static_cast<int>(seconds % secondsOfDay) * 1000)});
}

QDateTime addDays(const QDateTime& moment, double days)
{
    // Beyond this any count leaves the range of dates, and the seconds below cannot overflow.
    constexpr double mostDays = lastYear * 366.0;
    // Written as a negation so that NaN, for which the comparison is false, fails as well.
    if (!(std::abs(days) <= mostDays))
        throw Error(errors::InvalidCall, "日付が範囲を超えています。");
    return addToDate(DateInterval::Second, std::llround(days * secondsOfDay), moment);
}

double daysBetween(const QDateTime& first, const QDateTime& second)
{
    return static_cast<double>(secondsOf(second) - secondsOf(first)) / secondsOfDay;
}

std::int64_t dateDifference(DateInterval interval, const QDateTime& first, const QDateTime& second,
                            int firstDayOfWeek)
{
    const QDate from = first.date();
    const QDate to = second.date();
    switch (interval) {
    case DateInterval::Year:
        return to.year() - from.year();
    case DateInterval::Quarter:
        // December 2023 is month 24287 and January 2024 is 24288; divided by 3 they give 8095 and
        // 8096, so one quarter begins between them.
        return monthsOf(to) / 3 - monthsOf(from) / 3;
    case DateInterval::Month:
        return monthsOf(to) - monthsOf(from);
    case DateInterval::DayOfYear:
    case DateInterval::Day:
        return from.daysTo(to);
    case DateInterval::Weekday:
        return from.daysTo(to) / 7;
    case DateInterval::Week:
        return startOfWeek(from, firstDayOfWeek).daysTo(startOfWeek(to, firstDayOfWeek)) / 7;
    case DateInterval::Hour:
        // Each moment is divided on its own, so from 10:59 to 11:00 one hour is counted, though
        // only a minute passes.
        return secondsOf(second) / 3600 - secondsOf(first) / 3600;
    case DateInterval::Minute:
        return secondsOf(second) / 60 - secondsOf(first) / 60;
    case DateInterval::Second:
        return secondsOf(second) - secondsOf(first);
    }
    return 0;
}

int weekday(QDate date, int firstDayOfWeek)
{
    const int sinceSunday = date.dayOfWeek() % 7; // Qt counts from Monday, 1 to 7
    // Adding 7 keeps the remainder from being negative: with Monday (2) as the first day, a Sunday
    // gives (0 - 1 + 7) % 7 + 1 = 7.
    return (sinceSunday - (firstDayOfWeek - 1) + 7) % 7 + 1;
}

} // namespace zq
