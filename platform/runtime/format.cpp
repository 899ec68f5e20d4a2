#include "platform/runtime/format.h"

#include "platform/runtime/error.h"

#include <QList>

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
    int wholeDigits = 0;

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
        negative = negative && digits.find_first_not_of('0') != std::string::npos;
    }
};

Decimal decimalOf(double value, int significantDigits)
{
    if (!std::isfinite(value))
        throw Error(errors::Overflow);
    char buffer[32];
    const auto written = std::to_chars(std::begin(buffer), std::end(buffer), std::abs(value),
                                       std::chars_format::scientific, significantDigits - 1);
    const std::string text(buffer, written.ptr); // d.ddde±xx
    const std::size_t exponent = text.find('e');
    return {value < 0, text[0] + text.substr(2, exponent - 2), std::stoi(text.substr(exponent + 1)) + 1};
}

QString applyPattern(Decimal number, QStringView pattern)
{
    const auto isPlaceholder = [](QChar c) { return QStringView(u"0#.,").contains(c); };
    const auto* first = std::find_if(pattern.begin(), pattern.end(), isPlaceholder);
    const auto* last = std::find_if_not(first, pattern.end(), isPlaceholder);
    const QStringView places(first, last);
    const qsizetype point = places.indexOf(u'.');
    const QStringView wholePlaces = point < 0 ? places : places.left(point);
    const QStringView fractionPlaces = point < 0 ? QStringView() : places.mid(point + 1);

    number.round(static_cast<int>(fractionPlaces.size()));

    std::string whole = number.digits.substr(0, number.wholeDigits);
    whole.erase(0, whole.find_first_not_of('0'));
    QString text = QString::fromStdString(whole).rightJustified(wholePlaces.count(u'0'), u'0');
    if (wholePlaces.contains(u','))
        for (qsizetype position = text.size() - 3; position > 0; position -= 3)
            text.insert(position, u',');

    if (point >= 0) {
        QString fraction = QString::fromStdString(number.digits.substr(number.wholeDigits));
        while (fraction.size() > fractionPlaces.lastIndexOf(u'0') + 1 && fraction.endsWith(u'0'))
            fraction.chop(1);
        text += u'.' + fraction;
    }

    text.prepend(QStringView(pattern.begin(), first)).append(QStringView(last, pattern.end()));
    return number.negative ? u'-' + text : text;
}

} // namespace

QString formatNumber(double value, QStringView pattern)
{
    return applyPattern(decimalOf(value, 15), pattern);
}

QString formatNumber(float value, QStringView pattern)
{
    return applyPattern(decimalOf(value, 7), pattern);
}

QString formatNumber(std::int64_t value, QStringView pattern)
{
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
    for (auto place = places.crbegin(); place != places.crend() && !text.isEmpty(); ++place) {
        result[*place] = text.back();
        text.chop(1);
    }
    return result.insert(places.value(0), text);
}

} // namespace zq
