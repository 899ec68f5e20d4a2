/*
 * Holds the list's record set and hands its cells to the view as texts, alignments and colours.
 * Rows are reached through m_order, so sorting rearranges that index and leaves the record set
 * alone. setList has to rebuild headings, order and colour rules together, because the rules are
 * made from the headings. While painting, conversion errors turn into empty results;
 * checkColourValues lets them out instead.
 */
#include "watchlist/widgets/list_model.h"

#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "watchlist/rules/list_query.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <numeric>
#include <variant>

namespace zq::watchlist {
namespace {

// Fractional types are shown in the format 0.0, so a Double of 3 reads 3.0. Infinities, NaN and
// values of other types keep their own text.
QString shownText(const db::Value& value)
{
    if (value.type() == db::Value::Type::Single && std::isfinite(value.toDouble()))
        return formatNumber(value.toSingle(), u"0.0");
    if (value.type() == db::Value::Type::Double && std::isfinite(value.toDouble()))
        return formatNumber(value.toDouble(), u"0.0");
    return value.textOrEmpty();
}

// No exception may pass through the toolkit while it paints.
template <typename Compute>
auto orNothing(Compute compute) -> decltype(compute())
{
    try {
        return compute();
    } catch (const Error&) {
        return {};
    }
}

using SortKey = std::variant<std::monostate, double, QString>;

// A variant compares by alternative first, and this order of alternatives puts empty cells before
// numbers and numbers before texts. Dates count as numbers, by their seconds. Text that reads as a
// number sorts as one, so "9" comes before "10".
SortKey sortKeyOf(const db::Value& value)
{
    if (value.isNumber())
        return value.toDouble();
    if (value.type() == db::Value::Type::DateTime)
        return static_cast<double>(value.toDateTime().toSecsSinceEpoch());
    const QString text = value.textOrEmpty();
    if (text.isEmpty())
        return {};
    if (const auto number = tryToDouble(text))
        return *number;
    return text;
}

QColor screenColour(Colour colour)
{
    // A negative one names a colour of the desktop instead of giving its components.
    if (colour < 0)
        return QGuiApplication::palette().color(QPalette::Button);
    // Red is in the lowest byte and blue in the third. 33023 is 0x80FF, which gives red 255, green
    // 128 and blue 0.
    return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
}

} // namespace

void ListModel::setList(db::RecordSet list, const ColorSettings& colours)
{
    beginResetModel();
    m_list = std::move(list);
    m_headings.clear();
    m_order.clear();
    if (m_list) {
        for (const db::Field& field : m_list.fields())
            m_headings += field.name;
        m_order.resize(m_list.rowCount());
        // A new list starts in the record set's own order; an earlier sort is not carried over.
        std::iota(m_order.begin(), m_order.end(), 0);
    }
    m_rules = ColourRules(m_headings, colours);
    endResetModel();
}

// funCellValue is called for its error alone and its result is dropped. The first bad cell ends
// the check, so later ones go unreported.
void ListModel::checkColourValues() const
{
    for (int column = 0; column < columnCount(); ++column) {
        if (column != favouriteColourColumn && !m_rules.paintsRates(column))
            continue;
        for (int row = 0; row < rowCount(); ++row)
            if (const db::Value value = valueAt(row, column); !value.isNumber())
                funCellValue(value.textOrEmpty());
    }
}

QString ListModel::cellText(int row, int column) const
{
    return orNothing([&] { return shownText(valueAt(row, column)); });
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_order.size());
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignVCenter |
                   (valueAt(index.row(), index.column()).isNumber() ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        return paintAt(index.row(), index.column(), role);
    default:
        return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The tool tip gives the whole name, which a narrow column's header may cut off.
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return m_headings.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ListModel::sort(int column, Qt::SortOrder order)
{
    std::vector<SortKey> keys;
    keys.reserve(m_order.size());
    // Keys are stored by the record set's row, not by the row on screen, because the numbers in
    // m_order are what the comparison looks them up with.
    for (int row = 0; row < rowCount(); ++row)
        keys.push_back(sortKeyOf(m_list.valueAt(row, column)));
    // The sort starts from the present order, so rows that tie keep the order of an earlier sort
    // by another column. Descending swaps the operands rather than reversing the result, which
    // would turn ties round as well.
    std::ranges::stable_sort(m_order, [&](int left, int right) {
        return order == Qt::AscendingOrder ? keys[left] < keys[right] : keys[right] < keys[left];
    });
    // The rows move under the selection, which stays on its cells.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// A favourite colour that is null or cannot be converted counts as 0. If the rules fail on the
// rate, the result is empty and the cell keeps the view's usual look.
std::optional<Colour> ListModel::colourAt(int row, int column) const
{
    const Colour favourite = orNothing([&] {
        const db::Value value = valueAt(row, favouriteColourColumn);
        return value.isNull() ? 0 : value.toLong();
    });
    const QString rate = m_rules.paintsRates(column) ? cellText(row, column) : QString();
    return orNothing([&] { return m_rules.colourOf(column, rate, favourite); });
}

QVariant ListModel::paintAt(int row, int column, int role) const
{
    const auto colour = colourAt(row, column);
    if (!colour)
        return {};
    const QColor background = screenColour(*colour);
    if (role == Qt::BackgroundRole)
        return background;
    // The user chose the colour, so the desktop's text colour may not be readable on it.
    return QColor(qGray(background.rgb()) < 110 ? Qt::white : Qt::black);
}

} // namespace zq::watchlist
