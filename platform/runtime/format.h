#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <concepts>
#include <cstdint>

namespace zq {

// In a pattern "0" is a digit that is always written, "#" one written when needed, "." the decimal point
// and "," asks for grouping; what stands before and after these is copied. Halves go away from zero as a
// person reads the decimal: 1.15 gives 1.2, although the nearest double lies just below it.
QString formatNumber(double value, QStringView pattern);
QString formatNumber(float value, QStringView pattern);
QString formatNumber(std::int64_t value, QStringView pattern);

// The same as formatNumber(value, u"0.0"), but quick for the many values that lie near a whole tenth, such
// as the odds of thousands of bets.
QString formatTenths(double value);

QString formatNumber(std::integral auto value, QStringView pattern)
{
    return formatNumber(static_cast<std::int64_t>(value), pattern);
}

// Each "@" takes one character, filled from the right: a missing one is a blank, and surplus ones stay in
// front. A backslash makes the next character literal. The empty text stays empty.
QString formatText(QStringView text, QStringView pattern);

// "yyyy" or "yy" is the year, "m" or "mm" the month, "d" or "dd" the day, "h" or "hh" the hour, "n" or "nn"
// the minute (and so is "m" after the hour), "s" or "ss" the second, in any case. A backslash makes the next
// character literal, and so do double quotes what they enclose; other signs and all that is not ASCII are
// copied. Fails with error 5 for a letter or sign that a date pattern does not know.
QString formatDate(const QDateTime& moment, QStringView pattern);

} // namespace zq
