#pragma once

#include "platform/database/value.h"

#include <cstdint>
#include <deque>
#include <string>

namespace zq::db {

class Statement;

// All rows of a statement, packed: a list of 50,000 rows has over a million values, few of which are ever
// shown.
class RowStore {
public:
    explicit RowStore(Statement& statement);

    int rowCount() const { return static_cast<int>(m_cells.size() / m_columns); }
    // Null, a whole number, a double or a text.
    Value stored(int row, int column) const;
    void replace(int row, int column, const Value& stored);
    // Binds exactly what the file held, be it binary.
    void bindTo(Statement& statement, int mark, int row, int column) const;

private:
    struct Cell {
        int type = 0; // the engine's storage class
        std::uint32_t size = 0;
        union {
            std::int64_t whole = 0;
            double real;
            std::size_t offset;
        };
    };

    Cell keepBytes(int type, std::string_view bytes);
    std::size_t indexOf(int row, int column) const { return row * m_columns + column; }

    std::size_t m_columns;
    std::deque<Cell> m_cells;
    std::string m_bytes;
};

} // namespace zq::db
