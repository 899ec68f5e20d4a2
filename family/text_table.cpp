#include "family/text_table.h"

#include "platform/runtime/cp932.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

#include <QFileInfo>
#include <QStringTokenizer>

#include <algorithm>

namespace zq {
namespace {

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

// The text between the quotes. Only one with doubled quotes needs a copy, which is added to the store.
QStringView unquoted(QStringView text, QStringList& store)
{
    const QChar quote = text.front();
    const QStringView inner = text.mid(1, text.size() - 2);
    if (!inner.contains(quote))
        return inner;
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
    for (const QStringView line : qTokenize(QStringView(m_texts.constFirst()), u'\n')) {
        if (line.trimmed().isEmpty())
            continue;
        if (!rowFilter) {
            appendCells(line, m_columns);
            rowFilter.emplace(filter, m_columns);
            m_cells.reserve(m_texts.constFirst().count(u',') + m_texts.constFirst().count(u'\n'));
            continue;
        }
        const std::size_t rowStart = m_cells.size();
        appendCells(line, m_cells);
        if (m_cells.size() - rowStart != m_columns.size())
            throw Error(errors::TypeMismatch, "列の数が見出しと違う行があります。");
        if (!rowFilter->keeps(&m_cells[rowStart]))
            m_cells.resize(rowStart);
    }
    m_firstRows.resize(m_columns.size());
}

void TextRecordSet::appendCells(QStringView line, std::vector<QStringView>& cells)
{
    for (qsizetype start = 0, end = 0; start <= line.size(); start = ++end) {
        for (bool inQuotes = false; end < line.size() && (inQuotes || line[end] != u','); ++end)
            inQuotes = inQuotes != (line[end] == u'"');
        QStringView cell = line.sliced(start, end - start).trimmed();
        if (isQuoted(cell, u'"'))
            cell = unquoted(cell, m_texts);
        cells.emplace_back(cell.data(), cell.size());
    }
}

const TextRecordSet::FirstRows& TextRecordSet::firstRowsBy(qsizetype column)
{
    FirstRows& firstRows = m_firstRows[column];
    if (firstRows.isEmpty()) {
        const qsizetype rowCount = std::ssize(m_cells) / std::ssize(m_columns);
        firstRows.reserve(rowCount);
        for (qsizetype row = rowCount - 1; row >= 0; --row)
            firstRows.insert(m_cells[row * m_columns.size() + column], row);
    }
    return firstRows;
}

void TextRecordSet::FindFirst(QStringView criteria)
{
    m_current.reset();
    const auto [name, operand] = splitAt(u'=', criteria);
    if (!isQuoted(operand, u'\''))
        throw Error(errors::InvalidCall);
    if (m_columns.empty())
        return;

    const FirstRows& firstRows = firstRowsBy(columnIndex(m_columns, name));
    QStringList store;
    if (const auto found = firstRows.constFind(unquoted(operand, store)); found != firstRows.cend())
        m_current = *found;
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
