#pragma once

#include "betdesk/rules/distribution.h"
#include "betdesk/rules/listed_bet.h"

#include <QAbstractTableModel>
#include <QColor>

#include <vector>

namespace zq::betdesk {

// The bets that would be sent, and after them the new row, which is always empty. A cell is displayed with
// digit grouping; its edit role is the plain text that is sent.
class BetListModel final : public QAbstractTableModel {
public:
    enum Column { Course, Race, Type, Combination, Stake, Odds, BaseOdds, ExpectedPayout, ColumnCount };

    const std::vector<ListedBet>& bets() const { return m_bets; }
    int betCount() const { return static_cast<int>(m_bets.size()); }
    Yen totalStake() const;
    // The longest text that a column of numbers displays; empty for the other columns.
    QString longestNumber(int column) const;

    void append(std::vector<ListedBet> bets);
    void replace(int row, ListedBet bet);
    void remove(int row);
    void clear();
    bool distribute(Distribution distribution, Yen amount);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& cell, int role) const override;
    // Only the background can be set. It goes for the whole row, and one row at a time is highlighted.
    bool setData(const QModelIndex& cell, const QVariant& value, int role) override;

private:
    void tellOfChange(int firstRow, int lastRow);

    std::vector<ListedBet> m_bets;
    QPersistentModelIndex m_highlighted;
    QColor m_highlight;
};

} // namespace zq::betdesk
