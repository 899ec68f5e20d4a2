#pragma once

#include "platform/database/dialect/term.h"
#include "platform/database/dialect/tokens.h"

namespace zq::db {

// One function of the dialect.
struct DialectFunction {
    std::string_view key;
    std::size_t fewestArguments;
    std::size_t mostArguments;
    Term (*translate)(const Terms& arguments);
    bool aggregate = false;
    bool readsClock = false; // takes no arguments, and is given the moment at which the statement is read
};

// Fails with error 3085.
const DialectFunction& functionNamed(const Token& name);

} // namespace zq::db
