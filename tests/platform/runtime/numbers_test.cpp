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
    for (const char* text : {"0.1", "0.3", "123.4", "9999.9", "0.0", "00.5", "1.23456789012345",
                             "123456789012345", "1234567890123456.5", "4.35", "2.675", "5.", ".5"})
        EXPECT_EQ(toDouble(QString::fromLatin1(text)), std::strtod(text, nullptr)) << text;
    for (const QString text : {"1..2", "1.2.3", ".", "1 .5"})
        EXPECT_EQ(tryToDouble(text), std::nullopt) << text;
}

TEST(Numbers, WhatIsNoNumberOrTooLargeFails)
{
    for (const QString text : {"", " ", "abc", "12円", "1 2", "-", "+-1", ",1", "1.2,3", "inf", "1e", "0x10"})
        EXPECT_EQ(errorOf([&] { toDouble(text); }), errors::TypeMismatch) << text;
    for (const QString text : {"2147483647.5", "-2147483649", "1e400"})
        EXPECT_EQ(errorOf([&] { toLong(text); }), errors::Overflow) << text;
    EXPECT_EQ(errorOf([] { toInteger(u"32768"); }), errors::Overflow);
    EXPECT_EQ(errorOf([] { toSingle(u"1e39"); }), errors::Overflow);
}

TEST(Numbers, TheLocaleDoesNotCount)
{
    const QLocale former;
    QLocale::setDefault(QLocale::German);
    EXPECT_EQ(toDouble(u"1,234.5"), 1234.5);
    EXPECT_EQ(formatNumber(1234.5, u"#,##0.0"), "1,234.5");
    EXPECT_EQ(numberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(numberText(12.3F), "12.3");
    QLocale::setDefault(former);
}

TEST(Numbers, HexadecimalFields)
{
    EXPECT_EQ(fromHex(u"aF"), 175);
    EXPECT_EQ(fromHex(u"FFFFFFFF"), -1);
    for (const QString text : {"", "G", "1G", "-1", " 1"})
        EXPECT_EQ(errorOf([&] { fromHex(text); }), errors::TypeMismatch) << text;
    EXPECT_EQ(errorOf([] { fromHex(u"100000000"); }), errors::Overflow);
}

TEST(Format, NumbersRoundAsAPersonReadsThem)
{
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
    EXPECT_EQ(formatNumber(INT64_MIN, u"0"), "-9223372036854775808");
}

TEST(Format, TenthsAreWrittenAsTheGeneralPatternWritesThem)
{
    for (const double value : {0.0, 0.05, 1.15, 5.25, 9.95, 12.34, 99.99, 123.4, 9999.95, 10000.0, 123456.7,
                               -1.25, -0.04, 1e15, 1e16})
        EXPECT_EQ(formatTenths(value), formatNumber(value, u"0.0")) << value;
}

TEST(Format, TextFillsFromTheRight)
{
    EXPECT_EQ(formatText(u"20261226", u"@@@@/@@/@@"), "2026/12/26");
    EXPECT_EQ(formatText(u"312", u"@@\\-@@"), " 3-12");
    EXPECT_EQ(formatText(u"0312", u"@-@"), "031-2");
    EXPECT_EQ(formatText(u"", u"@-@"), "");
}

TEST(Dates, OnlyRealDatesConvert)
{
    EXPECT_EQ(dateText(toDateTime(u"2024/2/29")), "2024/02/29");
    EXPECT_EQ(dateText(toDateTime(u"2026-12-26 09:05")), "2026/12/26 9:05:00");
    for (const QString text : {"", "2026/02/29", "20261226", "2026/12/26 24:00", "2026/12/26x"})
        EXPECT_EQ(errorOf([&] { toDateTime(text); }), errors::TypeMismatch) << text;
}

} // namespace
} // namespace zq::test
