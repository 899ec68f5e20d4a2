#include "betdesk/widgets/bet_list_model.h"

#include "platform/runtime/format.h"
#include "platform/runtime/text.h"

#include <algorithm>

namespace zq::betdesk {
namespace {

using enum BetListModel::Column;

constexpr QColor baseOddsGrey(0x77, 0x77, 0x77);

// The headers are also the column names under which a row is sent.
const QString headers[ColumnCount] = {u"場名"_s,     u"レース"_s, u"式別"_s,   u"馬枠"_s,
                                      u"購入金額"_s, u"オッズ"_s, u"(基準)"_s, u"回収予測金額"_s};

QString yenText(std::optional<Yen> amount, bool grouped)
{
    if (!amount)
        return {};
    return grouped ? formatNumber(*amount, u"#,##0") : QString::number(*amount);
}

QString oddsText(std::optional<double> odds)
{
    return odds ? formatTenths(*odds) : QString();
}

std::optional<Yen> payoutOf(const ListedBet& bet)
{
    return bet.payout ? std::optional(bet.payout->amount) : std::nullopt;
}

QString cellText(const ListedBet& bet, int column, bool grouped)
{
    switch (column) {
    case Course:
        return bet.course;
    case Race:
        return bet.race;
    case Type:
        return bet.type;
    case Combination:
        return bet.combination;
    case Stake:
        return yenText(bet.stake, grouped);
    case Odds:
        return oddsText(bet.odds);
    case BaseOdds:
        return oddsText(bet.baseOdds);
    default:
        return yenText(payoutOf(bet), grouped);
    }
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
    beginInsertRows({}, betCount(), betCount() + static_cast<int>(bets.size()) - 1);
    m_bets.insert(m_bets.end(), std::move_iterator(bets.begin()), std::move_iterator(bets.end()));
    endInsertRows();
}

void BetListModel::replace(int row, ListedBet bet)
{
    m_bets.at(row) = std::move(bet);
    tellOfChange(row, row);
}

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
        return headers[section];
    return {};
}

QVariant BetListModel::data(const QModelIndex& cell, int role) const
{
    if (role == Qt::BackgroundRole)
        return m_highlighted.isValid() && cell.row() == m_highlighted.row() ? m_highlight : QColor(Qt::white);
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
    if (role != Qt::BackgroundRole || !cell.isValid())
        return false;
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
