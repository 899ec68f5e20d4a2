#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// Conversions between text and numbers, the same under any process locale. A text that is no number
// (the empty text is none) fails with error 13, a number that does not fit with error 6.
namespace zq {

// Accepts surrounding blanks, a sign, digit grouping, an exponent, and digits of either width.
double toDouble(QStringView text);
std::optional<double> tryToDouble(QStringView text);

float toSingle(double value);
float toSingle(QStringView text);

// A half goes to the even neighbour. A Long has 32 bits, an Integer 16.
std::int64_t toInt64(double value);
std::int32_t toLong(double value);
std::int32_t toLong(QStringView text);
std::int16_t toInteger(double value);
std::int16_t toInteger(QStringView text);

// To the given number of decimals (error 5 if it is negative), a half of the last going to the even
// neighbour, as the double stands: 0.125 gives 0.12.
double roundToEven(double value, int decimals);

// Eight digits from 80000000 on read as a negative number.
std::int32_t fromHex(QStringView digits);

// The standard text form: 15 significant digits of a double, 7 of a single, no trailing zeros.
QString numberText(double value);
QString numberText(float value);

} // namespace zq
