#include "platform/runtime/numbers.h"

#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zq {
namespace {

// The text as from_chars reads it, without grouping or a plus sign; empty if it cannot be a number.
std::string plainNotation(QStringView text)
{
    // Thousands of numbers are read in one action, and hardly any needs folding.
    const bool isAscii = std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x80; });
    const QString foldedCopy = isAscii ? QString() : foldWidth(text.trimmed());
    const QStringView folded = isAscii ? text.trimmed() : foldedCopy;
    std::string plain;
    bool inWholePart = true;
    bool digitSeen = false;
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const char c = folded[i].toLatin1();
        if (c >= '0' && c <= '9')
            digitSeen = true;
        else if (c == '.' || c == 'e' || c == 'E')
            inWholePart = false;
        else if ((c == ',' && inWholePart && digitSeen) || (c == '+' && i == 0))
            continue;
        else if ((c != '-' && c != '+') || (i > 0 && inWholePart))
            return {};
        plain += c;
    }
    return plain;
}

// Digits with at most one point between them, such as "1234" or "123.4", few enough to be exact as a whole
// number. One division by an exact power of ten then rounds as from_chars does.
std::optional<double> plainDecimal(QStringView text)
{
    constexpr int mostDigits = std::numeric_limits<double>::digits10;
    static constexpr auto powersOfTen = [] {
        std::array<double, mostDigits + 1> powers{1};
        for (std::size_t i = 1; i < powers.size(); ++i)
            powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    std::int64_t digits = 0;
    int count = 0;
    int fractionDigits = -1;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits = digits * 10 + (c.unicode() - u'0');
            if (++count > mostDigits)
                return std::nullopt;
            if (fractionDigits >= 0)
                ++fractionDigits;
        } else if (c != u'.' || fractionDigits >= 0 || count == 0) {
            return std::nullopt;
        } else {
            fractionDigits = 0;
        }
    }
    if (count == 0 || fractionDigits == 0)
        return std::nullopt;
    return static_cast<double>(digits) / powersOfTen[std::max(fractionDigits, 0)];
}

[[gnu::noinline]] std::errc parseAnyNotation(QStringView text, double& value)
{
    const std::string plain = plainNotation(text);
    const char* end = plain.data() + plain.size();
    const auto result = std::from_chars(plain.data(), end, value);
    return result.ptr == end ? result.ec : std::errc::invalid_argument;
}

std::errc parse(QStringView text, double& value)
{
    // Most texts are a few plain digits, perhaps with tenths, and files hold thousands of them.
    if (const auto plain = plainDecimal(text)) {
        value = *plain;
        return {};
    }
    return parseAnyNotation(text, value);
}

double halfToEven(double value)
{
    const double nearest = std::round(value);
    return std::abs(nearest - value) == 0.5 ? 2 * std::round(value / 2) : nearest;
}

template <typename Whole>
Whole roundHalfToEven(double value)
{
    const double rounded = halfToEven(value);
    constexpr auto lowest = static_cast<double>(std::numeric_limits<Whole>::min());
    if (!(rounded >= lowest && rounded < -lowest))
        throw Error(errors::Overflow);
    return static_cast<Whole>(rounded);
}

QString withSignificantDigits(double value, int digits)
{
    return value == 0 ? u"0"_s : QString::number(value, 'G', digits);
}

} // namespace

double toDouble(QStringView text)
{
    double value = 0;
    if (const std::errc failure = parse(text, value); failure != std::errc())
        throw Error(failure == std::errc::result_out_of_range ? errors::Overflow : errors::TypeMismatch);
    return value;
}

std::optional<double> tryToDouble(QStringView text)
{
    double value = 0;
    if (parse(text, value) != std::errc())
        return std::nullopt;
    return value;
}

float toSingle(double value)
{
    if (!(std::abs(value) <= std::numeric_limits<float>::max()))
        throw Error(errors::Overflow);
    return static_cast<float>(value);
}

float toSingle(QStringView text)
{
    return toSingle(toDouble(text));
}

std::int64_t toInt64(double value)
{
    return roundHalfToEven<std::int64_t>(value);
}

std::int32_t toLong(double value)
{
    return roundHalfToEven<std::int32_t>(value);
}

std::int32_t toLong(QStringView text)
{
    return toLong(toDouble(text));
}

std::int16_t toInteger(double value)
{
    return roundHalfToEven<std::int16_t>(value);
}

std::int16_t toInteger(QStringView text)
{
    return toInteger(toDouble(text));
}

double roundToEven(double value, int decimals)
{
    if (decimals < 0)
        throw Error(errors::InvalidCall);
    // From here on a double has no fraction left to round.
    constexpr double wholeFrom = 0x1p52;
    const double scale = std::pow(10.0, std::min(decimals, 308));
    const double scaled = value * scale;
    if (!(std::abs(scaled) < wholeFrom))
        return value;
    return halfToEven(scaled) / scale;
}

std::int32_t fromHex(QStringView digits)
{
    const QByteArray plain = digits.toLatin1();
    const char* end = plain.constData() + plain.size();
    std::uint32_t value = 0;
    const auto result = std::from_chars(plain.constData(), end, value, 16);
    if (result.ptr != end || result.ec == std::errc::invalid_argument)
        throw Error(errors::TypeMismatch);
    if (result.ec != std::errc())
        throw Error(errors::Overflow);
    return static_cast<std::int32_t>(value);
}

QString numberText(double value)
{
    return withSignificantDigits(value, 15);
}

QString numberText(float value)
{
    return withSignificantDigits(value, 7);
}

} // namespace zq
