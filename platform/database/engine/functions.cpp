/*
 * Gives the engine the functions that translated SQL calls for arithmetic, text and dates. The
 * engine enters through call(), which returns Null early where the table says so, runs the table's
 * function and passes the result through toStored() and giveResult(). An exception is kept in the
 * connection's failure slot, from which Connection::failure() takes it. storedValue() reads engine
 * values, both for arguments here and for result columns.
 */
#include "platform/database/engine/functions.h"

#include "platform/database/engine/like_pattern.h"
#include "platform/database/engine/storage.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sqlite3.h>

namespace zq::db {
namespace {

// The translator has already turned each argument into a text or a number, as the function needs it.
struct Arguments {
    sqlite3_context* context;
    // Functions are registered for any number of arguments, so an index must be below this; mid()
    // and rounded() check it before reading their optional last argument.
    int count;
    sqlite3_value** values;

    Value operator[](int index) const { return storedValue(values[index]); }
    bool isNull(int index) const { return sqlite3_value_type(values[index]) == SQLITE_NULL; }
};

std::int32_t atLeast(std::int32_t lowest, const Value& value)
{
    if (value.toLong() < lowest)
        throw Error(errors::InvalidCall);
    return value.toLong();
}

// Stops a zero before the division, which would be undefined for whole numbers and give infinity
// or NaN for doubles.
template <typename Number>
Number divisor(Number number)
{
    if (number == 0)
        throw Error(errors::DivisionByZero);
    return number;
}

FieldType typeArgument(const Value& value)
{
    return static_cast<FieldType>(value.toLong());
}

Value asNumber(const Arguments& a)
{
    const Value value = a[0];
    return value.isNumber() ? value : value.toDouble();
}

Value asText(const Arguments& a)
{
    const Value value = fromStored(a[0], typeArgument(a[1]));
    return value.isNull() ? value : value.text();
}

// A text as a number, if it is one and is to be compared with one.
Value beside(const Arguments& a)
{
    // The text '12' beside the number 5 becomes 12; beside the text '5' it stays a text.
    const auto number = a[1].isNumber() ? tryToDouble(a[0].text()) : std::nullopt;
    return number ? *number : a[0];
}

Value plus(const Arguments& a)
{
    // One number is enough to make this an addition: '1' and 2 give 3, while '1' and '2' give
    // '12'. Nulls do not get here, as the table lets call() answer for both arguments.
    if (a[0].isNumber() || a[1].isNumber())
        return a[0].toDouble() + a[1].toDouble();
    return Value::fromUtf8(a[0].utf8() + a[1].utf8());
}

Value asField(const Arguments& a)
{
    return Field{a[1].text(), typeArgument(a[2]), a[3].toLong()}.converted(a[0]);
}

Value concatenate(const Arguments& a)
{
    // Stays unset until an argument is not Null: 'a', Null, 'b' give 'ab', and Nulls alone give
    // Null.
    std::optional<std::string> joined;
    for (int i = 0; i < a.count; ++i)
        if (!a.isNull(i))
            joined = joined.value_or("") + a[i].text().toStdString();
    return joined ? Value::fromUtf8(*joined) : Value();
}

Value like(const Arguments& a)
{
    // The engine keeps the compiled pattern between rows only while the pattern argument is
    // constant in the statement, so a kept one fits the current argument.
    if (const auto* known = static_cast<const LikePattern*>(sqlite3_get_auxdata(a.context, 1)))
        return known->matches(a[0].text());
    auto pattern = std::make_unique<LikePattern>(a[1].text());
    // Matched before the handover: sqlite3_set_auxdata() may delete the pattern at once, so it
    // must not be touched afterwards.
    const bool matches = pattern->matches(a[0].text());
    sqlite3_set_auxdata(a.context, 1, pattern.release(),
                        [](void* kept) { delete static_cast<LikePattern*>(kept); });
    return matches;
}

Value mid(const Arguments& a)
{
    // The start counts from 1 but QString from 0, and -1 takes the rest: 'abcde' from 2 for 3 is
    // mid(1, 3), 'bcd'. A start below 1 or a negative length is an invalid call.
    return a[0].text().mid(atLeast(1, a[1]) - 1, a.count > 2 ? atLeast(0, a[2]) : -1);
}

// The text, what is sought, the start, and 0 for an exact comparison.
Value positionInText(const Arguments& a)
{
    const QString text = a[0].text();
    const qsizetype from = atLeast(1, a[2]) - 1;
    if (from >= text.size())
        return 0;
    // indexOf() gives -1 for no match, so adding 1 yields 0; 'c' in 'abcabc' from 4 is found at
    // index 5, which is position 6.
    if (a[3].toLong() == 0)
        return text.indexOf(a[1].text(), from) + 1;
    const auto match = findText(text, a[1].text(), from);
    return match ? match->position + 1 : 0;
}

// The number that a text begins with, blanks ignored wherever they stand; 0 when there is none.
Value leadingNumber(const Arguments& a)
{
    static const QRegularExpression blanks(uR"([ \t\r\n])"_s);
    static const QRegularExpression notation(
        uR"(^(?:&h([0-9a-f]+)|&o([0-7]+)|[-+]?(?:\d+\.?\d*|\.\d+)(?:[ed][-+]?\d+)?))"_s);
    // '1 2.5d1 kg' becomes '12.5d1kg', of which '12.5d1' matches; the d is then turned into e,
    // giving 125.
    const auto match = notation.match(foldText(a[0].text()).remove(blanks));
    if (!match.hasMatch())
        return 0.0;
    if (!match.hasCaptured(1) && !match.hasCaptured(2))
        return toDouble(match.captured().replace(u'd', u'e'));

    bool fits = false;
    const uint bits = match.hasCaptured(1) ? match.capturedView(1).toUInt(&fits, 16)
                                           : match.capturedView(2).toUInt(&fits, 8);
    if (!fits)
        throw Error(errors::Overflow);
    // Up to 16 bits are read as a signed 16-bit number, more as a signed 32-bit one: &hFFFF is -1,
    // &h10000 is 65536 and &hFFFFFFFF is -1 again.
    return bits <= 0xFFFF ? static_cast<std::int16_t>(bits) : static_cast<std::int32_t>(bits);
}

Value power(const Arguments& a)
{
    const double result = std::pow(a[0].toDouble(), a[1].toDouble());
    if (std::isnan(result)) // a negative number to a fraction
        throw Error(errors::InvalidCall);
    return result;
}

// Round(number, decimals): a whole number stays what it is.
Value rounded(const Arguments& a)
{
    const int decimals = a.count > 1 ? a[1].toLong() : 0;
    const Value number = a[0];
    const double result = roundToEven(number.toDouble(), decimals);
    return number.type() == Value::Type::Whole ? number : Value(result);
}

template <char32_t (*convert)(char32_t)>
Value eachCharacter(const Arguments& a)
{
    // Character by character, so that no letter becomes two as ß would.
    QList<uint> characters = a[0].text().toUcs4();
    for (uint& character : characters)
        character = convert(character);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), characters.size());
}

Value isDate(const Arguments& a)
{
    // A Null or a number answers False instead of failing, so the table must not let call() return
    // Null for it.
    const Value value = a[0];
    return value.type() == Value::Type::Text && tryToDateTime(value.text()).has_value();
}

// A text that is no date stays as it is.
Value formatted(const Arguments& a)
{
    const QString text = a[0].text();
    const auto moment = tryToDateTime(text);
    return moment ? formatDate(*moment, a[1].text()) : text;
}

struct Function {
    const char* name;
    int nullable; // a Null among this many leading arguments makes the result Null; a later one is error 94
    Value (*compute)(const Arguments&);
};

// The order of arguments here has to match what the translator writes. Quotient and remainder are
// worked out in 64 bits, because -2147483648 divided by -1 does not fit in 32. zq_int rounds down
// and zq_fix towards zero: -2.5 gives -3 and -2.
const Function functions[] = {
    {"zq_number", 1, asNumber},
    {"zq_text", 1, asText},
    {"zq_beside", 1, beside},
    {"zq_plus", 2, plus},
    {"zq_date", 1, [](const Arguments& a) -> Value { return a[0].toDateTime(); }},
    {"zq_field", 1, asField},
    {"zq_concat", 0, concatenate},
    {"zq_like", 2, like},
    {"zq_divide", 2, [](const Arguments& a) -> Value { return a[0].toDouble() / divisor(a[1].toDouble()); }},
    {"zq_quotient", 2,
     [](const Arguments& a) -> Value { return std::int64_t{a[0].toLong()} / divisor(a[1].toLong()); }},
    {"zq_remainder", 2,
     [](const Arguments& a) -> Value { return std::int64_t{a[0].toLong()} % divisor(a[1].toLong()); }},
    {"zq_left", 1, [](const Arguments& a) -> Value { return a[0].text().left(atLeast(0, a[1])); }},
    {"zq_right", 1, [](const Arguments& a) -> Value { return a[0].text().right(atLeast(0, a[1])); }},
    {"zq_mid", 1, mid},
    {"zq_instr", 2, positionInText},
    {"zq_val", 0, leadingNumber},
    {"zq_cint", 0, [](const Arguments& a) -> Value { return toInteger(a[0].toDouble()); }},
    {"zq_clng", 0, [](const Arguments& a) -> Value { return a[0].toLong(); }},
    {"zq_cdbl", 0, [](const Arguments& a) -> Value { return a[0].toDouble(); }},
    {"zq_cstr", 0, [](const Arguments& a) -> Value { return a[0].text(); }},
    {"zq_int", 1, [](const Arguments& a) -> Value { return std::floor(a[0].toDouble()); }},
    {"zq_fix", 1, [](const Arguments& a) -> Value { return std::trunc(a[0].toDouble()); }},
    {"zq_round", 1, rounded},
    {"zq_power", 2, power},
    {"zq_finite", 1, [](const Arguments& a) { return a[0]; }},
    {"zq_ucase", 1, eachCharacter<QChar::toUpper>},
    {"zq_lcase", 1, eachCharacter<QChar::toLower>},
    {"zq_cdate", 0, [](const Arguments& a) -> Value { return a[0].toDateTime(); }},
    {"zq_datevalue", 0, [](const Arguments& a) -> Value { return a[0].toDateTime().date().startOfDay(); }},
    {"zq_dateserial", 0,
     [](const Arguments& a) -> Value {
         return dateSerial(toInteger(a[0].toDouble()), toInteger(a[1].toDouble()),
                           toInteger(a[2].toDouble()));
     }},
    // The moment first: it alone may be Null.
    {"zq_dateadd", 1,
     [](const Arguments& a) -> Value {
         return addToDate(dateInterval(a[1].text()), a[2].toLong(), a[0].toDateTime());
     }},
    // The first day of the week comes checked.
    {"zq_datediff", 2,
     [](const Arguments& a) -> Value {
         return Value(dateDifference(dateInterval(a[2].text()), a[0].toDateTime(), a[1].toDateTime(),
                                     a[3].toLong()))
             .toLong();
     }},
    {"zq_adddays", 2,
     [](const Arguments& a) -> Value { return addDays(a[0].toDateTime(), a[1].toDouble()); }},
    // The later moment first, as it stands before the "-".
    {"zq_daysbetween", 2,
     [](const Arguments& a) -> Value { return daysBetween(a[1].toDateTime(), a[0].toDateTime()); }},
    // The first day of the week comes checked.
    {"zq_weekday", 1,
     [](const Arguments& a) -> Value { return weekday(a[0].toDateTime().date(), a[1].toLong()); }},
    {"zq_isdate", 0, isDate},
    {"zq_format", 1, formatted},
};

// Expects what toStored() gives: for a type not listed here, as for Null, no result is set and the
// engine returns Null. The engine copies a text, since the Value ends with the call.
void giveResult(sqlite3_context* context, const Value& stored)
{
    if (stored.type() == Value::Type::Whole)
        sqlite3_result_int64(context, stored.toInt64());
    else if (stored.type() == Value::Type::Double)
        sqlite3_result_double(context, stored.toDouble());
    else if (stored.type() == Value::Type::Text)
        sqlite3_result_text64(context, stored.utf8().data(), stored.utf8().size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8);
}

// One for each function on each connection, owned by the engine and deleted through the callback
// given at registration. The failure slot is only pointed to, so it must outlive the functions.
struct Registration {
    const Function* function;
    std::optional<Error>* failure;
};

void call(sqlite3_context* context, int count, sqlite3_value** values)
{
    const auto& [function, failure] = *static_cast<const Registration*>(sqlite3_user_data(context));
    const Arguments arguments{context, count, values};
    for (int i = 0; i < function->nullable; ++i)
        if (arguments.isNull(i))
            return;
    // No exception may pass through the engine's C code, so they end here.
    try {
        giveResult(context, toStored(function->compute(arguments)));
    } catch (...) {
        *failure = currentError();
        // Only makes the statement fail; Connection::failure() hands out the kept error before it
        // asks the engine for its own.
        sqlite3_result_error(context, "", 0);
    }
}

} // namespace

bool addDialectFunctions(sqlite3* connection, std::optional<Error>& failure)
{
    return std::ranges::all_of(functions, [&](const Function& function) {
        // SQLITE_DETERMINISTIC declares that a result depends on the arguments alone, so the
        // engine may reuse it; SQLITE_DIRECTONLY keeps the functions out of views, triggers and
        // other schema SQL. If a registration fails, the engine deletes its Registration itself
        // and all_of() stops there.
        return sqlite3_create_function_v2(
                   connection, function.name, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                   new Registration{&function, &failure}, call, nullptr, nullptr,
                   [](void* registration) { delete static_cast<Registration*>(registration); }) == SQLITE_OK;
    });
}

Value storedValue(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return sqlite3_value_int64(value);
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default:
        // The text is fetched before its length, because fetching may convert the value and change
        // the byte count. A blob is read as text too.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return Value::fromUtf8({text, static_cast<std::size_t>(sqlite3_value_bytes(value))});
    }
}

} // namespace zq::db
