#pragma once

#include "platform/database/value.h"

#include <QString>

namespace zq::db {

// Any is a column without a known declared type, or an expression whose type depends on the row.
enum class FieldType { Any, Boolean, Short, Long, Integer, Single, Double, Text, DateTime };

constexpr bool isWhole(FieldType type)
{
    return type >= FieldType::Short && type <= FieldType::Integer;
}

constexpr bool isNumeric(FieldType type)
{
    return type >= FieldType::Short && type <= FieldType::Double;
}

struct Field {
    QString name;
    FieldType type = FieldType::Any;
    int size = 0; // the characters that a text may have; 0 for no limit

    // The value as this field would keep it. Fails with error 3163 for a text that is too long, 3421 for a
    // value of the wrong sort and 6 for a number that does not fit.
    Value converted(Value value) const;
};

} // namespace zq::db
