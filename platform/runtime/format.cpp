/*
 * Puts numbers, texts and dates into the form that a pattern gives. Numbers become decimal digits
 * first, are rounded on those digits and are then laid into the pattern's first run of
 * placeholders. A text fills its places from the right. A date pattern is read one run of letters
 * at a time, and letters without a meaning are refused.
 */
#include "platform/runtime/format.h"

#include "platform/runtime/error.h"

#include <QList>
#include <QStringBuilder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace zq {
namespace {

// A number as a person writes it, so that rounding never sees the binary fraction.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Where the point stands in digits. Zero or less means zeros in front that are not stored:
    // 0.05 has the digits "5..." and -1 here.
    int wholeDigits = 0;

    // Leaves at least one whole digit and exactly the given number of decimals. Only the first
    // dropped digit decides, and a half goes away from zero: 9.96 to one decimal is cut to "99",
    // carries to "100" and becomes 10.0.
    void round(int decimals)
    {
        if (wholeDigits < 1) {
            digits.insert(0, 1 - wholeDigits, '0');
            wholeDigits = 1;
        }
        const std::size_t kept = wholeDigits + decimals;
        bool carry = digits.size() > kept && digits[kept] >= '5';
        digits.resize(kept, '0');
        for (auto digit = digits.rbegin(); carry && digit != digits.rend(); ++digit) {
            carry = *digit == '9';
            *digit = carry ? '0' : static_cast<char>(*digit + 1);
        }
        if (carry) {
            digits.insert(0, 1, '1');
            ++wholeDigits;
        }
        // -0.04 to one decimal is 0.0, without a sign.
        negative = negative && digits.find_first_not_of('0') != std::string::npos;
    }
};

Decimal decimalOf(double value, int significantDigits)
{
    if (!std::isfinite(value))
        throw Error(errors::Overflow);
    char buffer[32];
    // Rounding to 15 digits hides the binary error: 1.005 is stored as slightly less, yet reads
    // 1.00500000000000 and so rounds to 1.01.
    const auto written = std::to_chars(std::begin(buffer), std::end(buffer), std::abs(value),
                                       std::chars_format::scientific, significantDigits - 1);
    const std::string_view text(buffer, written.ptr); // d.ddde±xx
    const std::size_t exponent = text.find('e');
    std::string digits(1, text[0]);
    digits += text.substr(2, exponent - 2);
    // 1234.5 is written with the exponent 3, which puts the point after 4 digits.
    return {value < 0, std::move(digits), std::stoi(std::string(text.substr(exponent + 1))) + 1};
}

QString applyPattern(Decimal number, QStringView pattern)
{
    const auto isPlaceholder = [](QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; };
    const auto* first = std::find_if(pattern.begin(), pattern.end(), isPlaceholder);
    const auto* last = std::find_if_not(first, pattern.end(), isPlaceholder);
    const QStringView places(first, last);
    const qsizetype point = places.indexOf(u'.');
    const QStringView wholePlaces = point < 0 ? places : places.left(point);
    const QStringView fractionPlaces = point < 0 ? QStringView() : places.mid(point + 1);

    number.round(static_cast<int>(fractionPlaces.size()));

    std::string text = number.digits.substr(0, number.wholeDigits);
    text.erase(0, text.find_first_not_of('0'));
    // The leading zeros are gone by now, so 0 is an empty text under "#" and gets its digit back
    // from a "0" place; "000" makes 5 into 005.
    text.insert(0, std::max<qsizetype>(std::ranges::count(wholePlaces, u'0') - std::ssize(text), 0), '0');
    if (wholePlaces.contains(u','))
        for (qsizetype position = std::ssize(text) - 3; position > 0; position -= 3)
            text.insert(position, 1, ',');

    if (point >= 0) {
        std::string_view fraction = std::string_view(number.digits).substr(number.wholeDigits);
        // Zeros at the end stay only as far as the last "0" place: 1.5 under "0.0##" is 1.5. The
        // point stays even with nothing after it, so 2 under "0.#" is "2.".
        while (std::ssize(fraction) > fractionPlaces.lastIndexOf(u'0') + 1 && fraction.ends_with('0'))
            fraction.remove_suffix(1);
        text.append(1, '.').append(fraction);
    }

    // The sign stands before the pattern's own leading text: -5 under "$0" is "-$5".
    return QLatin1String(number.negative ? "-" : "") % QStringView(pattern.begin(), first) %
           QLatin1String(text.data(), std::ssize(text)) % QStringView(last, pattern.end());
}

[[noreturn]] void refusePattern(QStringView pattern)
{
    throw Error(errors::InvalidCall, "日付の書式「" + pattern.toString() + "」は使えません。");
}

// Signs that give a number pattern or sections its meaning, which a date pattern would silently copy.
bool belongsToNumberPatterns(QChar c)
{
    return QStringView(u"0#@&!<>%;*_?").contains(c);
}

} // namespace

QString formatNumber(double value, QStringView pattern)
{
    return applyPattern(decimalOf(value, 15), pattern);
}

QString formatTenths(double value)
{
    // Only a value near a half tenth needs the decimal reading that rounds as a person would.
    const double tenths = value * 10;
    // For 2.31 the 23.1 tenths are close enough to 23 and give 2.3 at once, while the 23.5 of 2.35
    // go to formatNumber and give 2.4. Negative results, NaN and infinity also fail this test and
    // go the long way.
    if (const double whole = std::round(tenths);
        whole >= 0 && whole < 1e15 && std::abs(tenths - whole) < 0.25) {
        const auto number = static_cast<std::int64_t>(whole);
        return QString::number(number / 10) + u'.' + QChar(static_cast<char16_t>(u'0' + number % 10));
    }
    return formatNumber(value, u"0.0");
}

QString formatNumber(float value, QStringView pattern)
{
    // Seven digits, since the widened 0.1f would read 0.100000001490116 to fifteen.
    return applyPattern(decimalOf(value, 7), pattern);
}

QString formatNumber(std::int64_t value, QStringView pattern)
{
    // The sign is cut from the text instead of negating the value, because the lowest 64-bit
    // number has no positive counterpart.
    const std::string digits = std::to_string(value).substr(value < 0 ? 1 : 0);
    return applyPattern({value < 0, digits, static_cast<int>(digits.size())}, pattern);
}

QString formatText(QStringView text, QStringView pattern)
{
    if (text.isEmpty())
        return {};

    QString result;
    QList<qsizetype> places;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'@') {
            places.append(result.size());
            result += u' ';
        } else {
            result += pattern[i] == u'\\' && i + 1 < pattern.size() ? pattern[++i] : pattern[i];
        }
    }
    // A short text leaves spaces in the left places, and the rest of a long one goes in before the
    // first place: under "@@@-@@@@", "12345678" becomes "1234-5678".
    for (auto place = places.crbegin(); place != places.crend() && !text.isEmpty(); ++place) {
        result[*place] = text.back();
        text.chop(1);
    }
    return result.insert(places.value(0), text);
}

QString formatDate(const QDateTime& moment, QStringView pattern)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString text;
    // Makes m mean minutes when the last run of letters was h, as in "hh:mm". Separators and
    // quoted text leave it set; another run clears it.
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\\') {
            text += pattern.mid(i + 1, 1);
            i += 2;
            continue;
        }
        if (c == u'"') {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            if (end < 0)
                refusePattern(pattern);
            text += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // Letters beyond ASCII, such as 年, are plain text.
        if (c.unicode() >= 0x80 || !c.isLetter()) {
            if (belongsToNumberPatterns(c))
                refusePattern(pattern);
            text += c;
            ++i;
            continue;
        }

        const QChar letter = c.toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == letter)
            ++run;
        i += run;
        // One letter gives the plain number and two fill it to two digits, 5 or 05; longer runs
        // such as "mmm" are refused.
        const auto number = [&](int value) {
            if (run > 2)
                refusePattern(pattern);
            return QString::number(value).rightJustified(static_cast<int>(run), u'0');
        };
        if (letter == u'y' && (run == 2 || run == 4))
            text += QString::number(date.year()).rightJustified(4, u'0').right(run);
        else if (letter == u'm')
            text += number(afterHour ? time.minute() : date.month());
        else if (letter == u'd')
            text += number(date.day());
        else if (letter == u'h')
            text += number(time.hour());
        else if (letter == u'n')
            text += number(time.minute());
        else if (letter == u's')
            text += number(time.second());
        else
            refusePattern(pattern);
        afterHour = letter == u'h';
    }
    return text;
}

} // namespace zq
