#pragma once

#include "platform/automation/ref.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <type_traits>
#include <variant>

namespace zq::automation {

class Object;

// Stands for an optional argument that the caller left out.
struct Missing {
    bool operator==(const Missing&) const = default;
};

// Days since 30 December 1899; the fraction is the time of day.
struct Date {
    double days = 0;

    bool operator==(const Date&) const = default;
};

struct BooleanArray {
    std::int32_t lowerBound = 0;
    QList<bool> items;

    // Fails with error 9 outside the bounds.
    bool& at(std::int32_t index);
    bool operator==(const BooleanArray&) const = default;
};

// A value of any of the types that cross an interface. Conversions fail with error 13 or 6.
class Variant {
public:
    // In the order of the alternatives below.
    enum class Kind { Empty, Missing, Boolean, Long, Single, Double, Date, Text, Object, BooleanArray };

    Variant() = default;
    Variant(Missing value) : m_value(value) {}
    Variant(std::same_as<bool> auto value) : m_value(value) {}
    Variant(std::int32_t value) : m_value(value) {}
    Variant(float value) : m_value(value) {}
    Variant(double value) : m_value(value) {}
    Variant(Date value) : m_value(value) {}
    Variant(QString value) : m_value(std::move(value)) {}
    Variant(const char* value) : m_value(QString(value)) {}
    Variant(BooleanArray value) : m_value(std::move(value)) {}
    Variant(std::nullptr_t) : m_value(Ref<Object>()) {}
    template <typename T>
    Variant(const Ref<T>& value) : m_value(Ref<Object>(value))
    {
    }
    template <typename Enum>
    requires std::is_enum_v<Enum> Variant(Enum value) : m_value(static_cast<std::int32_t>(value)) {}

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isMissing() const { return kind() == Kind::Missing; }

    bool toBoolean() const;
    std::int32_t toLong() const;
    float toSingle() const;
    double toDouble() const;
    Date toDate() const;
    QString toText() const;
    Ref<Object> toObject() const;
    BooleanArray toBooleanArray() const;

    // "No object" passes for every class; an object of another class fails with error 13.
    template <typename T>
    Ref<T> toObject() const
    {
        const Ref<Object> object = toObject();
        Ref<T> typed(dynamic_cast<T*>(object.get()));
        if (object && !typed)
            throw Error(errors::TypeMismatch);
        return typed;
    }

    // Equal in kind as well as in value.
    bool operator==(const Variant&) const = default;

private:
    std::variant<std::monostate, Missing, bool, std::int32_t, float, double, Date, QString, Ref<Object>,
                 BooleanArray>
        m_value;
};

} // namespace zq::automation
