#pragma once

#include <QDateTime>
#include <QString>

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace zq::db {

// The content of one field: Null, or a value with its type.
class Value {
public:
    enum class Type { Null, Boolean, Whole, Single, Double, Text, DateTime };

    Value() = default;
    Value(bool truth) : m_content(truth) {}
    Value(std::integral auto number) : m_content(static_cast<std::int64_t>(number)) {}
    Value(float number) : m_content(number) {}
    Value(double number) : m_content(number) {}
    Value(const QString& text);
    Value(const char* text) : m_content(std::string(text)) {}
    Value(const QDateTime& moment) : m_content(moment) {}
    static Value fromUtf8(std::string_view text)
    {
        return Value(Content(std::in_place_type<std::string>, text));
    }

    Type type() const { return static_cast<Type>(m_content.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isNumber() const { return type() >= Type::Whole && type() <= Type::Double; }

    // These fail with error 94 for Null, 13 for a value of the wrong sort and 6 for one that does not fit.
    // Numbers, dates and Booleans ("True", "False") give their standard text forms; True is the number -1.
    QString text() const;
    bool toBool() const;
    std::int32_t toLong() const;
    std::int64_t toInt64() const;
    float toSingle() const;
    double toDouble() const;
    QDateTime toDateTime() const;

    QString textOrEmpty() const { return isNull() ? QString() : text(); }
    // Only for a value of the type Text.
    const std::string& utf8() const { return std::get<std::string>(m_content); }

    bool operator==(const Value&) const = default;

private:
    // A text stays in the engine's encoding, so copying it from one table to another converts nothing.
    using Content = std::variant<std::monostate, bool, std::int64_t, float, double, std::string, QDateTime>;

    explicit Value(Content content) : m_content(std::move(content)) {}

    Content m_content;
};

} // namespace zq::db
