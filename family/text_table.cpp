#include "family/text_table.h"

#include "platform/runtime/cp932.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

#include <QFileInfo>
#include <QStringTokenizer>

namespace zq {
namespace {

qsizetype columnIndex(const QStringList& columns, QStringView name)
{
    if (const qsizetype exact = columns.indexOf(name); exact >= 0)
        return exact;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (equalsText(columns[i], name))
            return i;
    throw Error(errors::TypeMismatch, "列「" + name.toString() + "」がありません。");
}

struct Criteria {
    QStringView column;
    QStringView operand;
};

Criteria splitAt(QChar sign, QStringView criteria)
{
    const qsizetype position = criteria.indexOf(sign);
    if (position < 0)
        throw Error(errors::InvalidCall);
    return {criteria.left(position).trimmed(), criteria.mid(position + 1).trimmed()};
}

bool isQuoted(QStringView text, QChar quote)
{
    return text.size() >= 2 && text.front() == quote && text.back() == quote;
}

QString unquoted(QStringView text, QChar quote)
{
    QString inner = text.mid(1, text.size() - 2).toString();
    return inner.contains(quote) ? inner.replace(QString(2, quote), quote) : inner;
}

void appendCells(QStringView line, std::vector<QString>& cells)
{
    bool inQuotes = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i == line.size() || (line[i] == u',' && !inQuotes)) {
            const QStringView cell = line.mid(start, i - start).trimmed();
            cells.push_back(isQuoted(cell, u'"') ? unquoted(cell, u'"') : cell.toString());
            start = i + 1;
        } else if (line[i] == u'"') {
            inQuotes = !inQuotes;
        }
    }
}

class RowFilter {
public:
    RowFilter(const QString& filter, const QStringList& columns)
    {
        if (filter.trimmed().isEmpty())
            return;
        const Criteria criteria = splitAt(u'>', filter);
        m_column = columnIndex(columns, criteria.column);
        m_bound = toDouble(criteria.operand);
    }

    bool keeps(const QString* row) const
    {
        return m_column < 0 || (!row[m_column].isEmpty() && toDouble(row[m_column]) > m_bound);
    }

private:
    qsizetype m_column = -1;
    double m_bound = 0;
};

TextRecordSet parse(const QString& text, const QString& filter)
{
    QStringList columns;
    std::optional<RowFilter> rowFilter;
    std::vector<QString> cells;
    for (const QStringView line : qTokenize(text, u'\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const std::size_t rowStart = cells.size();
        appendCells(line, cells);
        if (!rowFilter) {
            columns = {cells.begin(), cells.end()};
            cells.clear();
            rowFilter.emplace(filter, columns);
        } else if (static_cast<qsizetype>(cells.size() - rowStart) != columns.size()) {
            throw Error(errors::TypeMismatch, "列の数が見出しと違う行があります。");
        } else if (!rowFilter->keeps(&cells[rowStart])) {
            cells.resize(rowStart);
        }
    }
    return {columns, std::move(cells)};
}

} // namespace

TextRecordSet::TextRecordSet(QStringList columns, std::vector<QString> cells)
    : m_columns(std::move(columns)), m_cells(std::move(cells))
{
}

void TextRecordSet::FindFirst(const QString& criteria)
{
    m_current.reset();
    const auto [name, operand] = splitAt(u'=', criteria);
    if (!isQuoted(operand, u'\''))
        throw Error(errors::InvalidCall);
    if (m_columns.isEmpty())
        return;

    const qsizetype column = columnIndex(m_columns, name);
    QHash<QString, qsizetype>& firstRows = m_firstRows[column];
    if (firstRows.isEmpty()) {
        const qsizetype rowCount = std::ssize(m_cells) / m_columns.size();
        firstRows.reserve(rowCount);
        for (qsizetype row = rowCount - 1; row >= 0; --row)
            firstRows.insert(m_cells[row * m_columns.size() + column], row);
    }
    if (const auto found = firstRows.constFind(unquoted(operand, u'\'')); found != firstRows.cend())
        m_current = *found;
}

const QString& TextRecordSet::value(const QString& column) const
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
    const QString text = cp932::decode(readFile(file));
    try {
        m_rows = parse(text, filter);
    } catch (const Error& error) {
        throw Error(errors::TypeMismatch,
                    "ファイルの形式が正しくありません。(" + path + ") " + error.description());
    }
    return true;
}

} // namespace zq
