/*
 * Calls the number, format and date functions directly, without a database, mostly through tables
 * of inputs and expected results. Failures are compared by their error number through errorOf().
 * Many date cases read their input with toDateTime() and compare what dateText() writes, so a
 * fault in either of these shows up in the arithmetic cases as well. One case changes the default
 * locale of the whole process and has to restore it for the tests after it.
 */
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "tests/support/support.h"

#include <QLocale>

#include <cstdlib>

namespace zq::test {
namespace {

TEST(Numbers, TextConvertsWithHalvesToEven)
{
    // Exact halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while .6 simply
    // rounds up to 1. Grouping commas, outer blanks and full-width digits are accepted, and a
    // leading zero does not make the number octal.
    const std::pair<QString, int> cases[] = {{" 1,234,567 ", 1234567},
                                             {"+7", 7},
                                             {"-2.5", -2},
                                             {"2.5", 2},
                                             {"3.5", 4},
                                             {"１２", 12},
                                             {".6", 1},
                                             {"1e3", 1000},
                                             {"08", 8},
                                             {"-2147483648", INT32_MIN}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(toLong(text), number) << text;
}

TEST(Numbers, PlainDecimalsReadAsTheNearestDouble)
{
    // EXPECT_EQ compares doubles exactly, so an error in the last bit fails. The digits of
    // 1234567890123456.5 without the point form an integer above 2^53 that no double holds
    // exactly, so building the value from them and dividing by ten could round twice.
    for (const char* text : {"0.1", "0.3", "123.4", "9999.9", "0.0", "00.5", "1.23456789012345",
                             "123456789012345", "1234567890123456.5", "4.35", "2.675", "5.", ".5"})
        EXPECT_EQ(toDouble(QString::fromLatin1(text)), std::strtod(text, nullptr)) << text;
    for (const QString text : {"1..2", "1.2.3", ".", "1 .5"})
        EXPECT_EQ(tryToDouble(text), std::nullopt) << text;
}

TEST(Numbers, WhatIsNoNumberOrTooLargeFails)
{
    // strtod would take "inf" and "0x10", and the 1 of "1e". Here the whole text has to be a plain
    // decimal number.
    for (const QString text : {"", " ", "abc", "12円", "1 2", "-", "+-1", ",1", "1.2,3", "inf", "1e", "0x10"})
        EXPECT_EQ(errorOf([&] { toDouble(text); }), errors::TypeMismatch) << text;
    // 2147483647.5 lies halfway, and its even neighbour 2147483648 is one more than a 32-bit
    // integer holds.
    for (const QString text : {"2147483647.5", "-2147483649", "1e400"})
        EXPECT_EQ(errorOf([&] { toLong(text); }), errors::Overflow) << text;
    EXPECT_EQ(errorOf([] { toInteger(u"32768"); }), errors::Overflow);
    EXPECT_EQ(errorOf([] { toSingle(u"1e39"); }), errors::Overflow);
}

TEST(Numbers, TheLocaleDoesNotCount)
{
    const QLocale former;
    // German swaps the roles of comma and point, so code that followed the locale would misread
    // "1,234.5". A failed EXPECT does not leave the test, so the former locale is restored even
    // after a mismatch.
    QLocale::setDefault(QLocale::German);
    EXPECT_EQ(toDouble(u"1,234.5"), 1234.5);
    EXPECT_EQ(formatNumber(1234.5, u"#,##0.0"), "1,234.5");
    // The sum is 0.30000000000000004 as a double. Likewise 12.3F widened to double is about
    // 12.30000019, so its text has to come from the precision of a float.
    EXPECT_EQ(numberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(numberText(12.3F), "12.3");
    QLocale::setDefault(former);
}

TEST(Numbers, HexadecimalFields)
{
    EXPECT_EQ(fromHex(u"aF"), 175);
    // Eight digits fill all 32 bits and are read as two's complement, hence -1. A ninth
    // significant digit overflows.
    EXPECT_EQ(fromHex(u"FFFFFFFF"), -1);
    for (const QString text : {"", "G", "1G", "-1", " 1"})
        EXPECT_EQ(errorOf([&] { fromHex(text); }), errors::TypeMismatch) << text;
    EXPECT_EQ(errorOf([] { fromHex(u"100000000"); }), errors::Overflow);
}

TEST(Format, NumbersRoundAsAPersonReadsThem)
{
    // Halves go away from zero here, unlike in toLong(): -2.5 gives -3. The decimal digits decide,
    // not the stored binary value: 1.15 is stored slightly below 1.15 and still gives 1.2. A
    // result that rounds to zero loses its minus sign, "#" writes nothing for zero, and "%" is
    // appended without multiplying by 100.
    const std::tuple<double, QString, QString> cases[] = {
        {5.25, "0.0", "5.3"},  {1.15, "0.0", "1.2"},
        {2.5, "00", "03"},     {999.96, "0.0", "1000.0"},
        {0.05, "#0.0", "0.1"}, {0.004, "0.0", "0.0"},
        {-0.04, "0.0", "0.0"}, {-2.5, "0", "-3"},
        {0, "#", ""},          {1.5, "    0.0", "    1.5"},
        {7, "000.0", "007.0"}, {1.5, "0.0#%", "1.5%"},
        {123, "#,##0", "123"}, {1234567, "#,##0", "1,234,567"}};
    for (const auto& [value, pattern, text] : cases)
        EXPECT_EQ(formatNumber(value, pattern), text) << value;
    EXPECT_EQ(formatNumber(1.15F, u"0.0"), "1.2");
    // The magnitude 2^63 does not fit into a signed 64-bit integer, so negating the value before
    // writing its digits would overflow.
    EXPECT_EQ(formatNumber(INT64_MIN, u"0"), "-9223372036854775808");
}

TEST(Format, TenthsAreWrittenAsTheGeneralPatternWritesThem)
{
    // The expected text comes from formatNumber(), so this proves agreement only; the table above
    // fixes the right results. The values include halves, a carry into a new digit (9999.95), a
    // negative that rounds to zero, and 1e16, which is beyond 2^53.
    for (const double value : {0.0, 0.05, 1.15, 5.25, 9.95, 12.34, 99.99, 123.4, 9999.95, 10000.0, 123456.7,
                               -1.25, -0.04, 1e15, 1e16})
        EXPECT_EQ(formatTenths(value), formatNumber(value, u"0.0")) << value;
}

TEST(Format, TextFillsFromTheRight)
{
    EXPECT_EQ(formatText(u"20261226", u"@@@@/@@/@@"), "2026/12/26");
    // The last characters take the last places: 1 and 2 go behind the hyphen, 3 before it, and the
    // place left over becomes a blank. With too few places, as in the next case, the surplus
    // characters go in front. Empty text stays empty, without the hyphen.
    EXPECT_EQ(formatText(u"312", u"@@\\-@@"), " 3-12");
    EXPECT_EQ(formatText(u"0312", u"@-@"), "031-2");
    EXPECT_EQ(formatText(u"", u"@-@"), "");
}

TEST(Numbers, RoundingTakesHalvesToTheEvenNeighbour)
{
    // 0.125 and 0.375 are exact in binary and therefore true halves, going to 0.12 and 0.38. The
    // case of -0.5 also accepts negative zero, since -0.0 == 0.
    const std::tuple<double, int, double> cases[] = {{2.5, 0, 2},
                                                     {3.5, 0, 4},
                                                     {-2.5, 0, -2},
                                                     {2.4, 0, 2},
                                                     {0.125, 2, 0.12},
                                                     {0.375, 2, 0.38},
                                                     {1.23456, 3, 1.235},
                                                     {12345.678, 1, 12345.7},
                                                     {-0.5, 0, 0},
                                                     {1e300, 2, 1e300},
                                                     {123456789.5, 0, 123456790}};
    for (const auto& [value, decimals, rounded] : cases)
        EXPECT_EQ(roundToEven(value, decimals), rounded) << value << " " << decimals;
    EXPECT_EQ(errorOf([] { roundToEven(1.5, -1); }), errors::InvalidCall);
}

TEST(Format, DatesFollowTheirPattern)
{
    // Month 4 and minute 5 differ, so a mix-up of the two shows. "mm" is the month, except after
    // the hours, where it is the minutes: "hh:mm:ss" gives 15:05:09. A backslash or quotes keep
    // letters as they are, so the last pattern gives h, then hh, then the hour 15.
    const QDateTime moment({2021, 4, 1}, {15, 5, 9});
    const std::pair<QString, QString> cases[] = {
        {"yyyy/mm/dd", "2021/04/01"}, {"yyyymmdd", "20210401"},          {"yyyy-mm-dd", "2021-04-01"},
        {"hh:nn", "15:05"},           {"yy/m/d h:n:s", "21/4/1 15:5:9"}, {"hh:mm:ss", "15:05:09"},
        {"YYYY/MM/DD", "2021/04/01"}, {"yyyy年m月d日", "2021年4月1日"},  {R"(\h"hh"hh)", "hhh15"},
    };
    for (const auto& [pattern, text] : cases)
        EXPECT_EQ(formatDate(moment, pattern), text) << pattern;
    // Unknown parts are refused, not copied into the text, and so is a quote that is never closed.
    for (const QString pattern : {"mmm", "ddd", "yyy", "ww", "q", "AM/PM", "0.0", "@", "\"yyyy"})
        EXPECT_EQ(errorOf([&] { formatDate(moment, pattern); }), errors::InvalidCall) << pattern;
}

TEST(Dates, OnlyRealDatesConvert)
{
    // dateText() leaves out a time of midnight and writes the hour without a leading zero.
    EXPECT_EQ(dateText(toDateTime(u"2024/2/29")), "2024/02/29");
    EXPECT_EQ(dateText(toDateTime(u"2026-12-26 09:05")), "2026/12/26 9:05:00");
    EXPECT_EQ(dateText(toDateTime(u"4/1/2021")), "2021/04/01");
    EXPECT_EQ(dateText(toDateTime(u"12/31/2020 23:30")), "2020/12/31 23:30:00");
    for (const QString text : {"", "2026/02/29", "20261226", "2026/12/26 24:00", "2026/12/26x", "13/1/2021",
                               "4/1/21", "2021/4/1/", "0099/1/1"})
        EXPECT_EQ(errorOf([&] { toDateTime(text); }), errors::TypeMismatch) << text;
}

TEST(Dates, SerialsCarryBeyondTheirRange)
{
    // Years 0 to 29 mean 2000 to 2029 and 30 to 99 mean 1930 to 1999, which is settled before the
    // month carries: 99 with month 13 becomes 1999, then January 2000. Month 0 is the December
    // before, and day 0 the last day of the month before.
    const std::tuple<int, int, int, QString> cases[] = {
        {2021, 4, 1, "2021/04/01"},  {2021, 13, 1, "2022/01/01"}, {2021, 1, 0, "2020/12/31"},
        {2021, 2, 29, "2021/03/01"}, {2020, 2, 29, "2020/02/29"}, {2021, 0, 1, "2020/12/01"},
        {2021, -1, 1, "2020/11/01"}, {0, 1, 1, "2000/01/01"},     {29, 12, 31, "2029/12/31"},
        {30, 1, 1, "1930/01/01"},    {99, 13, 1, "2000/01/01"},   {100, 1, 1, "0100/01/01"}};
    for (const auto& [year, month, day, date] : cases)
        EXPECT_EQ(dateText(dateSerial(year, month, day)), date) << year << "/" << month << "/" << day;
    // The range is checked after the carry: 9999/12/32 would be in year 10000, and month 0 of year
    // 100 in year 99.
    for (const auto& [year, month, day] : {std::tuple{10000, 1, 1}, {9999, 12, 32}, {-1, 1, 1}, {100, 0, 1}})
        EXPECT_EQ(errorOf([&] { dateSerial(year, month, day); }), errors::InvalidCall) << year;
}

TEST(Dates, ArithmeticKeepsTheDayWhereTheMonthHasIt)
{
    const auto at = [](const char16_t* text) { return toDateTime(text); };
    // Months, quarters and years fall back to the last day of a shorter month: 31 January plus one
    // month is 28 February, or 29 in 2020. "d", "y" and "w" all count single days; only "ww"
    // counts weeks.
    const std::tuple<QString, std::int64_t, QDateTime, QString> cases[] = {
        {"m", 1, at(u"2021/01/31"), "2021/02/28"},
        {"m", 1, at(u"2020/01/31 15:30"), "2020/02/29 15:30:00"},
        {"M", -1, at(u"2021/03/31"), "2021/02/28"},
        {"yyyy", 1, at(u"2020/02/29"), "2021/02/28"},
        {"q", 1, at(u"2021/11/30"), "2022/02/28"},
        {"d", 1, at(u"2021/12/31"), "2022/01/01"},
        {"y", -1, at(u"2021/03/01"), "2021/02/28"},
        {"w", 7, at(u"2021/04/01"), "2021/04/08"},
        {"ww", 2, at(u"2021/04/01"), "2021/04/15"},
        {"h", 25, at(u"2021/04/01 15:30"), "2021/04/02 16:30:00"},
        {"n", -31, at(u"2021/04/01 00:15"), "2021/03/31 23:44:00"},
        {"s", 59, at(u"2021/04/01 23:59:30"), "2021/04/02 0:00:29"},
    };
    for (const auto& [interval, count, moment, result] : cases)
        EXPECT_EQ(dateText(addToDate(dateInterval(interval), count, moment)), result) << interval << count;

    EXPECT_EQ(errorOf([&] { addToDate(DateInterval::Year, 1, at(u"9999/06/01")); }), errors::InvalidCall);
    EXPECT_EQ(errorOf([&] { addToDate(DateInterval::Day, -1, at(u"0100/01/01")); }), errors::InvalidCall);
    // A count this large has to be reported instead of wrapping round to some valid date.
    EXPECT_EQ(errorOf([&] { addToDate(DateInterval::Second, INT64_MAX, at(u"2021/1/1")); }),
              errors::InvalidCall);
    // "mm", "dd" and "yy" are parts of a format pattern but not names of intervals.
    for (const QString name : {"x", "mm", "", "dd", "yy"})
        EXPECT_EQ(errorOf([&] { dateInterval(name); }), errors::InvalidCall) << name;
}

TEST(Dates, DifferencesCountTheBoundariesCrossed)
{
    const auto at = [](const char16_t* text) { return toDateTime(text); };
    // The number after the two dates is the first day of the week, which is varied only for "ww".
    // "w" counts full weeks between the dates: 13 days give 1, 14 give 2, and -13 gives -1. "ww"
    // counts how often the first day of a week is reached, so from Saturday 3 April to Sunday 4
    // April is already 1, and with Monday as first day, 4 to 5 April is 1.
    const std::tuple<QString, QDateTime, QDateTime, int, std::int64_t> cases[] = {
        {"yyyy", at(u"2020/12/31"), at(u"2021/01/01"), 1, 1},
        {"m", at(u"2021/01/31"), at(u"2021/02/01"), 1, 1},
        {"q", at(u"2021/03/31"), at(u"2021/04/01"), 1, 1},
        {"q", at(u"2021/01/01"), at(u"2021/03/31"), 1, 0},
        {"d", at(u"2021/04/01 23:00"), at(u"2021/04/02 01:00"), 1, 1},
        {"d", at(u"2021/04/02 01:00"), at(u"2021/04/01 23:00"), 1, -1},
        {"y", at(u"2020/01/01"), at(u"2021/01/01"), 1, 366},
        {"w", at(u"2021/04/01"), at(u"2021/04/14"), 1, 1},
        {"w", at(u"2021/04/01"), at(u"2021/04/15"), 1, 2},
        {"w", at(u"2021/04/14"), at(u"2021/04/01"), 1, -1},
        {"ww", at(u"2021/04/03"), at(u"2021/04/04"), 1, 1},
        {"ww", at(u"2021/04/04"), at(u"2021/04/10"), 1, 0},
        {"ww", at(u"2021/04/04"), at(u"2021/04/05"), 2, 1},
        {"ww", at(u"2021/04/05"), at(u"2021/04/04"), 2, -1},
        {"h", at(u"2021/04/01 10:59"), at(u"2021/04/01 11:00"), 1, 1},
        {"n", at(u"2021/04/01 10:59:59"), at(u"2021/04/01 11:00:00"), 1, 1},
        {"s", at(u"2021/04/01 23:59:59"), at(u"2021/04/02"), 1, 1},
    };
    for (const auto& [interval, first, second, firstDay, difference] : cases)
        EXPECT_EQ(dateDifference(dateInterval(interval), first, second, firstDay), difference)
            << interval << " " << dateText(first).toStdString() << " " << dateText(second).toStdString();
}

TEST(Dates, WeekdaysCountFromTheWeeksFirstDay)
{
    const QDate thursday(2021, 4, 1);
    const QDate sunday(2021, 4, 4);
    // The second argument names the day that counts as 1, from 1 for Sunday to 7 for Saturday.
    // Counted from Saturday, Thursday is the sixth day.
    EXPECT_EQ(weekday(thursday, 1), 5);
    EXPECT_EQ(weekday(thursday, 2), 4);
    EXPECT_EQ(weekday(thursday, 7), 6);
    EXPECT_EQ(weekday(sunday, 1), 1);
    EXPECT_EQ(weekday(sunday, 2), 7);
}

} // namespace
} // namespace zq::test
