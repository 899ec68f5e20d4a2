/*
 * Holds the listed bets and presents them as table rows, followed by one blank row for the next
 * entry. Changes to the bets go through methods that notify the views, which also keeps the views'
 * persistent indexes right. Cell texts come from listedText, while the row colour is stored here
 * through setData and given back by data.
 */
#include "betdesk/widgets/bet_list_model.h"

#include "betdesk/rules/bet_columns.h"

#include <algorithm>

namespace zq::betdesk {
namespace {

using enum BetListModel::Column;

constexpr QColor baseOddsGrey(0x77, 0x77, 0x77);

// Column numbers are cast straight to BetColumn for texts and headings, so the two enums must stay
// in step.
static_assert(ColumnCount == listColumnCount &&
              ExpectedPayout == static_cast<int>(BetColumn::ExpectedPayout));

QString cellText(const ListedBet& bet, int column, bool grouped)
{
    return listedText(bet, static_cast<BetColumn>(column), grouped);
}

// A bet without a payout gives nullopt, which compares below any amount.
std::optional<Yen> payoutOf(const ListedBet& bet)
{
    return bet.payout ? std::optional(bet.payout->amount) : std::nullopt;
}

bool isGrey(const ListedBet& bet, int column)
{
    return column == BaseOdds || (column == ExpectedPayout && bet.payout && bet.payout->fromBaseOdds);
}

} // namespace

Yen BetListModel::totalStake() const
{
    Yen total = 0;
    for (const ListedBet& bet : m_bets)
        total += bet.stake.value_or(0);
    return total;
}

QString BetListModel::longestNumber(int column) const
{
    // Takes the largest number as the one with the longest text, as 1,000 is longer than 900. Bets
    // without a value rank lowest. An empty list has no maximum to dereference.
    const auto largest = [&](auto number) {
        return m_bets.empty() ? QString()
                              : cellText(*std::ranges::max_element(m_bets, {}, number), column, true);
    };
    switch (column) {
    case Stake:
        return largest(&ListedBet::stake);
    case Odds:
        return largest(&ListedBet::odds);
    case BaseOdds:
        return largest(&ListedBet::baseOdds);
    case ExpectedPayout:
        return largest(payoutOf);
    default:
        return {};
    }
}

void BetListModel::append(std::vector<ListedBet> bets)
{
    if (bets.empty())
        return;
    // The last row is inclusive: 2 bets added to 3 become rows 3 and 4, and the blank row moves to
    // 5. With no bets the range would end before it begins, hence the return above.
    beginInsertRows({}, betCount(), betCount() + static_cast<int>(bets.size()) - 1);
    m_bets.insert(m_bets.end(), std::move_iterator(bets.begin()), std::move_iterator(bets.end()));
    endInsertRows();
}

void BetListModel::replace(int row, ListedBet bet)
{
    // at() throws for the blank row or anything beyond it, before a view is told of a change.
    m_bets.at(row) = std::move(bet);
    tellOfChange(row, row);
}

// The row must be that of a bet, not the blank one. Removing it invalidates a persistent index on
// it, which is how BetList finds that its loaded bet is gone.
void BetListModel::remove(int row)
{
    beginRemoveRows({}, row, row);
    m_bets.erase(m_bets.begin() + row);
    endRemoveRows();
}

void BetListModel::clear()
{
    beginResetModel();
    m_bets.clear();
    endResetModel();
}

bool BetListModel::distribute(Distribution distribution, Yen amount)
{
    // On a copy, so that a failure half-way leaves every stake as it is shown.
    std::vector<ListedBet> bets = m_bets;
    if (!distribution(bets, amount))
        return false;
    m_bets = std::move(bets);
    // betCount() is the blank row, so the range is valid even for an empty list.
    tellOfChange(0, betCount());
    return true;
}

int BetListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : betCount() + 1;
}

int BetListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BetListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return nameOf(static_cast<BetColumn>(section));
    return {};
}

QVariant BetListModel::data(const QModelIndex& cell, int role) const
{
    // Answered before the blank row is turned away, because that row has a background too.
    if (role == Qt::BackgroundRole)
        return m_highlighted.isValid() && cell.row() == m_highlighted.row() ? m_highlight : QColor(Qt::white);
    // The blank row has no entry in m_bets, so it must not get as far as the lookup below.
    if (!cell.isValid() || cell.row() == betCount())
        return {};

    const ListedBet& bet = m_bets[cell.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellText(bet, cell.column(), role == Qt::DisplayRole);
    case Qt::ForegroundRole:
        return isGrey(bet, cell.column()) ? baseOddsGrey : QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignVCenter |
                                (cell.column() < Stake ? Qt::AlignHCenter : Qt::AlignRight));
    default:
        return {};
    }
}

bool BetListModel::setData(const QModelIndex& cell, const QVariant& value, int role)
{
    // Accepts nothing but a row's background; texts cannot be edited through the model.
    if (role != Qt::BackgroundRole || !cell.isValid())
        return false;
    // One row at a time carries the colour. When it moves from row 2 to row 5, both are announced,
    // so that row 2 is painted white again. With no former row, row() is -1.
    const int formerRow = std::exchange(m_highlighted, cell).row();
    m_highlight = value.value<QColor>();
    if (formerRow >= 0 && formerRow != cell.row())
        tellOfChange(formerRow, formerRow);
    tellOfChange(cell.row(), cell.row());
    return true;
}

void BetListModel::tellOfChange(int firstRow, int lastRow)
{
    emit dataChanged(index(firstRow, 0), index(lastRow, ColumnCount - 1));
}

} // namespace zq::betdesk
