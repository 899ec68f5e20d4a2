/*
 * Parses comma-separated text into one flat array of cells and finds rows by the text of a column.
 * The TextRecordSet constructor takes the first line that is not blank as the column names and
 * drops the rows that the filter refuses; the cells are views into m_texts. FindFirst sets the
 * current row through an index built once for each searched column, and value reads from that row.
 * OwTextTable::OpenFile empties the table before it looks for the file, so a failure leaves no old
 * rows.
 */
#include "family/text_table.h"

#include "platform/runtime/cp932.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

#include <QFileInfo>

#include <algorithm>

namespace zq {
namespace {

// An exact match is tried over all columns first, so a name that differs only in case from an
// earlier column still finds its own.
qsizetype columnIndex(const std::vector<QStringView>& columns, QStringView name)
{
    auto column = std::ranges::find(columns, name);
    if (column == columns.end())
        column = std::ranges::find_if(columns, [&](QStringView other) { return equalsText(other, name); });
    if (column == columns.end())
        throw Error(errors::TypeMismatch, "列「" + name.toString() + "」がありません。");
    return column - columns.begin();
}

struct Criteria {
    QStringView column;
    QStringView operand;
};

// As QStringView::trimmed, without a call into the library for each of the thousands of cells of a file.
QStringView trimmedCell(QStringView text)
{
    while (!text.isEmpty() && text.front().isSpace())
        text = text.sliced(1);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// Splits at the first sign only: "name = 'a=b'" gives name and 'a=b', the operand still in its
// quotes.
Criteria splitAt(QChar sign, QStringView criteria)
{
    const auto position = std::ranges::find(criteria, sign);
    if (position == criteria.end())
        throw Error(errors::InvalidCall);
    const qsizetype at = position - criteria.begin();
    return {trimmedCell(criteria.first(at)), trimmedCell(criteria.sliced(at + 1))};
}

// The length test keeps a lone quote from counting as both the opening and the closing one.
bool isQuoted(QStringView text, QChar quote)
{
    return text.size() >= 2 && text.front() == quote && text.back() == quote;
}

// The text between the quotes. Only one with doubled quotes needs a copy, which is added to the store.
QStringView unquoted(QStringView text, QStringList& store)
{
    const QChar quote = text.front();
    const QStringView inner = text.mid(1, text.size() - 2);
    if (!inner.contains(quote))
        return inner;
    // The list may move its strings as it grows, but their characters stay where they are on the
    // heap, so views taken earlier remain valid.
    return store.emplace_back(inner.toString().replace(QString(2, quote), quote));
}

class RowFilter {
public:
    RowFilter(const QString& filter, const std::vector<QStringView>& columns)
    {
        if (filter.trimmed().isEmpty())
            return;
        const Criteria criteria = splitAt(u'>', filter);
        m_column = columnIndex(columns, criteria.column);
        m_bound = toDouble(criteria.operand);
    }

    bool keeps(const QStringView* row) const
    {
        // A column of -1 means no filter. The bound itself is refused: "odds > 2.5" drops 2.5 and
        // keeps 2.6.
        return m_column < 0 || (!row[m_column].isEmpty() && toDouble(row[m_column]) > m_bound);
    }

private:
    qsizetype m_column = -1;
    double m_bound = 0;
};

} // namespace

TextRecordSet::TextRecordSet(QString text, const QString& filter) : m_texts{std::move(text)}
{
    std::optional<RowFilter> rowFilter;
    const QStringView all = m_texts.constFirst();
    for (qsizetype start = 0, end = 0; start < all.size(); start = end + 1) {
        end = all.indexOf(QChar(u'\n'), start);
        // A last line without a line feed runs to the end of the text; start then passes the size
        // and the loop ends.
        if (end < 0)
            end = all.size();
        const QStringView line = all.sliced(start, end - start);
        if (trimmedCell(line).isEmpty())
            continue;
        // The filter is made only now because it needs the position of its column among the names.
        if (!rowFilter) {
            appendCells(line, m_columns);
            rowFilter.emplace(filter, m_columns);
            // About a cell for every six characters: horse numbers and odds, with a comma or a line end after
            // each.
            m_cells.reserve(all.size() / 6);
            continue;
        }
        const std::size_t rowStart = m_cells.size();
        appendCells(line, m_cells);
        // Checked before the filter, which reads the row at a column's position and would
        // otherwise run past a short row.
        if (m_cells.size() - rowStart != m_columns.size())
            throw Error(errors::TypeMismatch, "列の数が見出しと違う行があります。");
        if (!rowFilter->keeps(&m_cells[rowStart]))
            m_cells.resize(rowStart);
    }
    m_indexes.resize(m_columns.size());
}

void TextRecordSet::appendCells(QStringView line, std::vector<QStringView>& cells)
{
    // The test is <= so that a comma at the end still yields an empty last cell: "a," has size 2,
    // gives "a", then starts once more at 2.
    for (qsizetype start = 0, end = 0; start <= line.size(); start = ++end) {
        // Each quote flips the state and a doubled one flips it twice, so a comma between quotes
        // does not end the cell.
        for (bool inQuotes = false; end < line.size() && (inQuotes || line[end] != u','); ++end)
            inQuotes = inQuotes != (line[end] == u'"');
        QStringView cell = trimmedCell(line.sliced(start, end - start));
        if (isQuoted(cell, u'"'))
            cell = unquoted(cell, m_texts);
        cells.emplace_back(cell.data(), cell.size());
    }
}

TextRecordSet::ColumnIndex& TextRecordSet::indexOf(qsizetype column)
{
    ColumnIndex& index = m_indexes[column];
    if (!index.made) {
        index.made = true;
        index.ascending = true;
        for (qsizetype row = 1; row < rowCount() && index.ascending; ++row)
            index.ascending = cell(row - 1, column).compare(cell(row, column)) < 0;
        if (!index.ascending) {
            index.firstRows.reserve(rowCount());
            // Goes from the last row up because insert replaces the value of an equal key: for a,
            // b, a the entry for a ends as row 0.
            for (qsizetype row = rowCount() - 1; row >= 0; --row)
                index.firstRows.insert(cell(row, column), row);
        }
    }
    return index;
}

std::optional<qsizetype> TextRecordSet::firstRowOf(const ColumnIndex& index, qsizetype column,
                                                   QStringView text) const
{
    if (!index.ascending) {
        const auto found = index.firstRows.constFind(text);
        return found == index.firstRows.cend() ? std::nullopt : std::optional(*found);
    }
    // lastFound starts at -1, so the first search tries row 0.
    if (const qsizetype next = index.lastFound + 1; next < rowCount() && cell(next, column) == text)
        return next;
    qsizetype low = 0;
    // Rows before low are less than the text, and rows from low + count on are not. Searching 3 in
    // 1, 3, 5: half is 1 and 3 is not less, so count becomes 1; then 1 is less, so low becomes 1
    // and count 0.
    for (qsizetype count = rowCount(); count > 0;) {
        const qsizetype half = count / 2;
        if (cell(low + half, column).compare(text) < 0) {
            low += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return low < rowCount() && cell(low, column) == text ? std::optional(low) : std::nullopt;
}

void TextRecordSet::FindFirst(QStringView criteria)
{
    // Cleared first, so that criteria that fail also leave the set at its end.
    m_current.reset();
    const auto [name, operand] = splitAt(u'=', criteria);
    if (!isQuoted(operand, u'\''))
        throw Error(errors::InvalidCall);
    if (m_columns.empty())
        return;

    const qsizetype column = columnIndex(m_columns, name);
    ColumnIndex& index = indexOf(column);
    // Holds the operand if its doubled quotes had to be undone, and must outlive the search.
    QStringList store;
    m_current = firstRowOf(index, column, unquoted(operand, store));
    // A miss leaves lastFound alone, so the next search still tries the row after the last hit.
    if (m_current)
        index.lastFound = *m_current;
}

qsizetype TextRecordSet::columnNamed(QStringView name) const
{
    return columnIndex(m_columns, name);
}

QStringView TextRecordSet::value(QStringView column) const
{
    if (!m_current)
        throw Error(errors::SubscriptOutOfRange);
    return m_cells[*m_current * m_columns.size() + columnIndex(m_columns, column)];
}

bool OwTextTable::OpenFile(const QString& path, const QString& filter)
{
    Init();
    const QString file = nativePath(path);
    if (!QFileInfo::exists(file))
        return false;
    // Read outside the try block, so an error from reading keeps its own number; one from parsing
    // or from the filter is turned into a type mismatch that names the path.
    QString text = cp932::decode(readFile(file));
    try {
        m_rows = TextRecordSet(std::move(text), filter);
    } catch (const Error& error) {
        throw Error(errors::TypeMismatch,
                    "ファイルの形式が正しくありません。(" + path + ") " + error.description());
    }
    return true;
}

} // namespace zq
