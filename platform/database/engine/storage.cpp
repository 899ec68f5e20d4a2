/*
 * Translates between the program's values and field types and what the database file holds. A
 * column's declaration becomes a Field; toStored turns a value into one of the few kinds that the
 * file keeps, and fromStored uses the field's type to turn it back. Names and texts are also
 * quoted here for use inside a statement.
 */
#include "platform/database/engine/storage.h"

#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace zq::db {
namespace {

struct TypeName {
    QStringView name;
    FieldType type;
};

constexpr TypeName typeNames[] = {
    {u"TEXT", FieldType::Text},       {u"CHAR", FieldType::Text},       {u"VARCHAR", FieldType::Text},
    {u"SHORT", FieldType::Short},     {u"SMALLINT", FieldType::Short},  {u"LONG", FieldType::Long},
    {u"INTEGER", FieldType::Integer}, {u"INT", FieldType::Integer},     {u"SINGLE", FieldType::Single},
    {u"DOUBLE", FieldType::Double},   {u"REAL", FieldType::Double},     {u"FLOAT", FieldType::Double},
    {u"BIT", FieldType::Boolean},     {u"BOOLEAN", FieldType::Boolean}, {u"DATETIME", FieldType::DateTime},
};

// How the engine itself reads a type's name, in its order.
constexpr TypeName typeNameParts[] = {
    {u"INT", FieldType::Integer}, {u"CHAR", FieldType::Text},   {u"CLOB", FieldType::Text},
    {u"TEXT", FieldType::Text},   {u"REAL", FieldType::Double}, {u"FLOA", FieldType::Double},
    {u"DOUB", FieldType::Double},
};

FieldType declaredType(const QString& typeName)
{
    // BIGINT is not among the whole names but contains INT, so it becomes Integer; NUMERIC matches
    // neither table and becomes Any.
    if (const auto type = typeNamed(typeName))
        return *type;
    for (const auto& [part, type] : typeNameParts)
        if (typeName.contains(part, Qt::CaseInsensitive))
            return type;
    return FieldType::Any;
}

// The single 12.3 is stored as 12.3, not as 12.300000190734863, so that conditions and other programs find
// it.
double widened(float number)
{
    // to_chars writes the fewest digits that still read back as the same float, and from_chars
    // then finds the double nearest to that decimal. 32 characters hold any float in this form.
    std::array<char, 32> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    double wide = number;
    std::from_chars(digits.data(), end, wide);
    return wide;
}

std::string enclosed(QString text, char quote)
{
    // A quote inside the text is doubled, or it would end the text early: with single quotes, it's
    // becomes 'it''s'.
    return quote + text.replace(QChar(quote), QString(2, QChar(quote))).toStdString() + quote;
}

} // namespace

std::optional<FieldType> typeNamed(const QString& typeName)
{
    for (const auto& [name, type] : typeNames)
        if (name.compare(typeName, Qt::CaseInsensitive) == 0)
            return type;
    return std::nullopt;
}

Field declaredField(const QString& name, const QString& declaration)
{
    // VARCHAR(20) splits at the bracket into the type name VARCHAR and the size 20. Without a
    // bracket, or with something like 10,2 in it, toInt gives 0, which means no limit.
    const FieldType type = declaredType(declaration.section(u'(', 0, 0).trimmed());
    const int size = type == FieldType::Text ? declaration.section(u'(', 1).remove(u')').toInt() : 0;
    return {name, type, size};
}

Value toStored(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Boolean:
        return value.toInt64();
    case Value::Type::Single:
        return widened(toSingle(value.toDouble()));
    case Value::Type::Double:
        // The engine would keep an infinity, and make Null of what is computed from two.
        if (!std::isfinite(value.toDouble()))
            throw Error(errors::Overflow);
        return value;
    case Value::Type::DateTime:
        // Fixed width with the year first, so that comparing the texts also compares the moments.
        // Fractions of a second are dropped.
        return value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss");
    default:
        return value;
    }
}

Value fromStored(Value stored, FieldType type)
{
    if (stored.isNumber()) {
        const double number = stored.toDouble();
        if (type == FieldType::Boolean)
            return number != 0;
        // A number beyond the range of a float is not narrowed; it falls through and comes back as
        // the double that was stored.
        if (type == FieldType::Single && std::abs(number) <= std::numeric_limits<float>::max())
            return static_cast<float>(number);
        if (type == FieldType::Double)
            return number;
    } else if (!stored.isNull() && type != FieldType::Text && type != FieldType::Any) {
        // Only a text or blob in a column of another type gets here. One that cannot be read as a
        // moment is returned unchanged at the end.
        if (stored.utf8().empty())
            return {};
        if (const auto moment = type == FieldType::DateTime ? tryToDateTime(stored.text()) : std::nullopt)
            return *moment;
    }
    return stored;
}

std::string engineName(const QString& name)
{
    return enclosed(name, '"');
}

std::string engineText(const QString& text)
{
    return enclosed(text, '\'');
}

} // namespace zq::db
