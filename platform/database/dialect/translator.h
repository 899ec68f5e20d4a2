#pragma once

#include "platform/database/database.h"
#include "platform/database/engine/catalogue.h"
#include "platform/runtime/dates.h"

// From the family's SQL dialect (docs/data.md) to the engine's.
namespace zq::db {

enum class Purpose { Reading, Changing };

struct Query {
    std::string sql;
    std::vector<Field> fields;
    // Only where rows can be changed: their table, and each field's column unless it is computed. The
    // statement then gives the row's number after the fields, if the table has such numbers.
    std::shared_ptr<const Table> table;
    std::vector<const Column*> columns;
};

// Whether the text is nothing but a name.
bool namesTable(const QString& source);

// Takes a SELECT and nothing else, so a query cannot write. Date() and Now() are read from the clock.
Query translateQuery(const QString& statement, const Parameters& parameters, Catalogue& catalogue,
                     Purpose purpose, const Clock& clock);

// Takes an INSERT, UPDATE, DELETE or CREATE TABLE.
std::string translateCommand(const QString& statement, const Parameters& parameters, Catalogue& catalogue,
                             const Clock& clock);

} // namespace zq::db
