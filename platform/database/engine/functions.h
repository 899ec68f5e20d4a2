#pragma once

#include "platform/database/value.h"
#include "platform/runtime/error.h"

#include <optional>

struct sqlite3;
struct sqlite3_value;

namespace zq::db {

// Teaches a connection the zq_… functions that translated statements call where the engine's own would mean
// something else. No schema can use them. One that fails leaves its error in `failure`.
bool addDialectFunctions(sqlite3* connection, std::optional<Error>& failure);

Value storedValue(sqlite3_value* value);

} // namespace zq::db
