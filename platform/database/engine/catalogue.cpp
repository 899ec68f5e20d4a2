/*
 * Keeps the names of a database file's tables and views, and describes a table's columns when it
 * is first asked for. refresh() compares the engine's schema version with the remembered one and
 * rereads the names only when they differ; table() searches those names, so refresh() has to come
 * first. Descriptions are shared, so one that a caller holds outlives a later refresh.
 */
#include "platform/database/engine/catalogue.h"

#include "platform/database/engine/connection.h"
#include "platform/database/engine/storage.h"

#include <sqlite3.h>

namespace zq::db {
namespace {

// The engine cannot tell for a view.
bool comparesExactly(Connection& connection, const QString& table, const QString& column)
{
    const char* collation = nullptr;
    return sqlite3_table_column_metadata(connection.handle(), nullptr, table.toUtf8(), column.toUtf8(),
                                         nullptr, &collation, nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_stricmp(collation, "BINARY") == 0;
}

std::shared_ptr<const Table> describe(Connection& connection, const QString& name)
{
    auto table = std::make_shared<Table>();
    table->name = name;
    table->sql = engineName(name);

    // Prepared but never stepped: the names and declared types of the columns are known without
    // reading a row.
    const Statement all(connection, "SELECT * FROM " + table->sql);
    for (int i = 0; i < sqlite3_column_count(all.handle()); ++i) {
        const QString columnName = sqlite3_column_name(all.handle(), i);
        table->columns.push_back({declaredField(columnName, sqlite3_column_decltype(all.handle(), i)),
                                  engineName(columnName), comparesExactly(connection, name, columnName)});
        // Added in step with the columns, because findColumn() uses the position found here as an
        // index into them.
        table->columnNames.add(columnName);
    }
    // The lookup fails for a view and for a WITHOUT ROWID table, which have no row numbers.
    table->hasRowIds =
        sqlite3_table_column_metadata(connection.handle(), nullptr, name.toUtf8(), "_rowid_", nullptr,
                                      nullptr, nullptr, nullptr, nullptr) == SQLITE_OK;
    return table;
}

} // namespace

const Column* Table::findColumn(const QString& columnName) const
{
    const auto index = columnNames.find(columnName);
    return index ? &columns[*index] : nullptr;
}

void Catalogue::refresh()
{
    // Left standing on its row, so that the list below is read under the same lock.
    Statement versionQuery(m_connection, "PRAGMA schema_version");
    versionQuery.step();
    const std::int64_t version = versionQuery.column(0).toInt64();
    if (version == m_version)
        return;

    // The version is dropped first and set again last, so a failure while listing makes the next
    // call start over.
    forget();
    m_entries.clear();
    m_names = {};
    Statement list(m_connection, "SELECT name FROM sqlite_schema "
                                 "WHERE type IN ('table', 'view') AND name NOT GLOB 'sqlite_*'");
    while (list.step()) {
        m_entries.push_back({list.column(0).text(), nullptr});
        m_names.add(m_entries.back().name);
    }
    m_version = version;
}

std::shared_ptr<const Table> Catalogue::table(const QString& name)
{
    const auto index = m_names.find(name);
    if (!index)
        throw Error(errors::NoSuchTable, "テーブル「" + name + "」が見つかりません。");
    Entry& entry = m_entries[*index];
    if (!entry.table)
        entry.table = describe(m_connection, entry.name);
    return entry.table;
}

} // namespace zq::db
