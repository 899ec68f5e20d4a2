/*
 * Copies a statement's whole result into memory and serves single values from it. Cells lie row
 * after row, so row and column give one index. A number sits in its cell; a text or blob is
 * appended to one shared byte string, and its cell keeps offset and size. The constructor steps
 * the statement to its end, after which cells can be read, overwritten or bound to another
 * statement.
 */
#include "platform/database/engine/row_store.h"

#include "platform/database/engine/connection.h"

#include <sqlite3.h>

namespace zq::db {

RowStore::RowStore(Statement& statement) : m_columns(sqlite3_column_count(statement.handle()))
{
    while (statement.step()) {
        for (int column = 0; column < static_cast<int>(m_columns); ++column) {
            sqlite3_value* value = sqlite3_column_value(statement.handle(), column);
            Cell cell{.type = sqlite3_value_type(value)};
            if (cell.type == SQLITE_INTEGER) {
                cell.whole = sqlite3_value_int64(value);
            } else if (cell.type == SQLITE_FLOAT) {
                cell.real = sqlite3_value_double(value);
            } else if (cell.type != SQLITE_NULL) {
                // The pointer is fetched before the length: asking for the text may convert it to
                // UTF-8, and the length must count those bytes.
                const void* bytes =
                    cell.type == SQLITE_TEXT ? sqlite3_value_text(value) : sqlite3_value_blob(value);
                cell = keepBytes(cell.type, {static_cast<const char*>(bytes),
                                             static_cast<std::size_t>(sqlite3_value_bytes(value))});
            }
            m_cells.push_back(cell);
        }
    }
}

RowStore::Cell RowStore::keepBytes(int type, std::string_view bytes)
{
    Cell cell{.type = type, .size = static_cast<std::uint32_t>(bytes.size())};
    // An offset and not a pointer, because m_bytes may move when it grows.
    cell.offset = m_bytes.size();
    m_bytes += bytes;
    return cell;
}

Value RowStore::stored(int row, int column) const
{
    const Cell& cell = m_cells[indexOf(row, column)];
    switch (cell.type) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return cell.whole;
    case SQLITE_FLOAT:
        return cell.real;
    default:
        // A blob is read as UTF-8 text here too; only bindTo keeps it binary.
        return Value::fromUtf8({m_bytes.data() + cell.offset, cell.size});
    }
}

void RowStore::replace(int row, int column, const Value& stored)
{
    // Any type not named below ends as Null, so a value goes through toStored first. The bytes of
    // a replaced text stay in m_bytes, unused.
    Cell cell{.type = SQLITE_NULL};
    if (stored.type() == Value::Type::Whole) {
        cell.type = SQLITE_INTEGER;
        cell.whole = stored.toInt64();
    } else if (stored.type() == Value::Type::Double) {
        cell.type = SQLITE_FLOAT;
        cell.real = stored.toDouble();
    } else if (stored.type() == Value::Type::Text) {
        cell = keepBytes(SQLITE_TEXT, stored.utf8());
    }
    m_cells[indexOf(row, column)] = cell;
}

void RowStore::bindTo(Statement& statement, int mark, int row, int column) const
{
    // With SQLITE_STATIC the engine reads straight from m_bytes, so the statement has to run
    // before replace appends to it.
    const Cell& cell = m_cells[indexOf(row, column)];
    if (cell.type == SQLITE_BLOB)
        sqlite3_bind_blob64(statement.handle(), mark, m_bytes.data() + cell.offset, cell.size, SQLITE_STATIC);
    else if (cell.type == SQLITE_TEXT)
        sqlite3_bind_text64(statement.handle(), mark, m_bytes.data() + cell.offset, cell.size, SQLITE_STATIC,
                            SQLITE_UTF8);
    else
        statement.bind(mark, stored(row, column));
}

} // namespace zq::db
