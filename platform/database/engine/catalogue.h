#pragma once

#include "platform/database/engine/name_index.h"
#include "platform/database/field.h"

#include <memory>
#include <string>
#include <vector>

namespace zq::db {

class Connection;

struct Column {
    Field field;
    std::string sql; // its quoted name
    bool comparesExactly = false;
};

struct Table {
    QString name;
    std::string sql;
    bool hasRowIds = false;
    std::vector<Column> columns;
    NameIndex columnNames;

    const Column* findColumn(const QString& columnName) const;
};

// The tables and views of one file.
class Catalogue {
public:
    explicit Catalogue(Connection& connection) : m_connection(connection) {}

    // Notices what any program has changed since the last time.
    void refresh();
    void forget() { m_version.reset(); }

    bool contains(const QString& name) const { return m_names.find(name).has_value(); }
    // Fails with error 3078.
    std::shared_ptr<const Table> table(const QString& name);

private:
    struct Entry {
        QString name;
        std::shared_ptr<const Table> table; // described when first asked for
    };

    Connection& m_connection;
    std::optional<std::int64_t> m_version;
    std::vector<Entry> m_entries;
    NameIndex m_names;
};

} // namespace zq::db
