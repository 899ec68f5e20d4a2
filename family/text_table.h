#pragma once

#include <QHash>
#include <QStringList>

#include <optional>
#include <vector>

namespace zq {

// The rows of a text file. Column names match in any case and width; an unknown one fails with error 13.
class TextRecordSet {
public:
    TextRecordSet() = default;
    // See OwTextTable::OpenFile.
    TextRecordSet(QString text, const QString& filter);

    // Goes to the first row that meets "column = 'text'", or to the end. Other criteria fail with error 5.
    void FindFirst(QStringView criteria);
    bool atEnd() const { return !m_current; }
    // Of the row that was found; fails with error 9 at the end.
    QStringView value(QStringView column) const;

    // Every row, for a reader that takes them all at once. A column is named as in the criteria.
    qsizetype rowCount() const { return m_columns.empty() ? 0 : std::ssize(m_cells) / std::ssize(m_columns); }
    qsizetype columnNamed(QStringView name) const;
    QStringView cell(qsizetype row, qsizetype column) const
    {
        return m_cells[row * m_columns.size() + column];
    }

private:
    // How a column is searched, worked out when it is first searched. The odds files list the combinations in
    // ascending order, and a column in order needs no hash: each row is found by halves, or as the row after
    // the one found last, since bets are mostly priced in the order of the file.
    struct ColumnIndex {
        bool made = false;
        bool ascending = false;                  // strictly, so that a text that is found is in no row before
        QHash<QStringView, qsizetype> firstRows; // otherwise
        qsizetype lastFound = -1;
    };

    void appendCells(QStringView line, std::vector<QStringView>& cells);
    ColumnIndex& indexOf(qsizetype column);
    std::optional<qsizetype> firstRowOf(const ColumnIndex& index, qsizetype column, QStringView text) const;

    // One press prices thousands of bets, so the cells are not copied: they lie in these texts.
    QStringList m_texts;
    std::vector<QStringView> m_columns;
    std::vector<QStringView> m_cells; // row after row
    std::vector<ColumnIndex> m_indexes;
    std::optional<qsizetype> m_current;
};

// Reads the family's odds files: code page 932, comma-separated, with a first line that names the columns.
class OwTextTable {
public:
    void Init() { m_rows = {}; }

    // Keeps the rows that meet the filter, which is empty or "column > number"; a row with nothing in that
    // column does not. False for a missing file. A file that cannot be read fails with error 75 and a
    // malformed one with error 13, and none of its rows are kept.
    bool OpenFile(const QString& path, const QString& filter);

    TextRecordSet& Recordset() { return m_rows; }
    const TextRecordSet& Recordset() const { return m_rows; }

private:
    TextRecordSet m_rows;
};

} // namespace zq
