#include "platform/database/value.h"

#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

#include <utility>

namespace zq::db {

Value::Value(const QString& text) : m_content(text.toStdString()) {}

QString Value::text() const
{
    switch (type()) {
    case Type::Boolean:
        return std::get<bool>(m_content) ? u"True"_s : u"False"_s;
    case Type::Whole:
        return QString::number(std::get<std::int64_t>(m_content));
    case Type::Single:
        return numberText(std::get<float>(m_content));
    case Type::Double:
        return numberText(std::get<double>(m_content));
    case Type::Text:
        return QString::fromStdString(utf8());
    case Type::DateTime:
        return dateText(std::get<QDateTime>(m_content));
    case Type::Null:
        break;
    }
    throw Error(errors::InvalidUseOfNull);
}

bool Value::toBool() const
{
    // Only the two words are read here; another text must be a number, so "0" is false and "2" is
    // true.
    if (type() == Type::Text) {
        if (equalsText(text(), u"True"))
            return true;
        if (equalsText(text(), u"False"))
            return false;
    }
    return toDouble() != 0;
}

std::int32_t Value::toLong() const
{
    const std::int64_t whole = toInt64();
    if (!std::in_range<std::int32_t>(whole))
        throw Error(errors::Overflow);
    return static_cast<std::int32_t>(whole);
}

std::int64_t Value::toInt64() const
{
    return type() == Type::Whole ? std::get<std::int64_t>(m_content) : zq::toInt64(toDouble());
}

float Value::toSingle() const
{
    return zq::toSingle(toDouble());
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Boolean:
        return std::get<bool>(m_content) ? -1 : 0;
    case Type::Whole:
        return static_cast<double>(std::get<std::int64_t>(m_content));
    case Type::Single:
        return std::get<float>(m_content);
    case Type::Double:
        return std::get<double>(m_content);
    case Type::Text:
        return zq::toDouble(text());
    case Type::Null:
    case Type::DateTime:
        break;
    }
    throw Error(isNull() ? errors::InvalidUseOfNull : errors::TypeMismatch);
}

QDateTime Value::toDateTime() const
{
    // A number fails here too: the Whole 5 becomes the text "5", which is no date notation.
    return type() == Type::DateTime ? std::get<QDateTime>(m_content) : zq::toDateTime(text());
}

} // namespace zq::db
