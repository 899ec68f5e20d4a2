#pragma once

#include "platform/database/field.h"

#include <optional>
#include <string>

// How our types stand in the file, where other programs read them too.
namespace zq::db {

// The field that a column's declared type stands for.
Field declaredField(const QString& name, const QString& declaration);
// Only for the type names that the dialect knows, without a size.
std::optional<FieldType> typeNamed(const QString& typeName);

// Null, a whole number, a double or a text.
Value toStored(const Value& value);
// A value that another program stored against its column's type comes back as it is, but for the empty text,
// which an import from a text file leaves for Null.
Value fromStored(Value stored, FieldType type);

std::string engineName(const QString& name);
std::string engineText(const QString& text);

} // namespace zq::db
