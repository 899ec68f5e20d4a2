#pragma once

#include "betdesk/rules/amount.h"
#include "family/argv_bag.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

namespace zq::betdesk {

struct Price {
    double odds;
    bool isBaseOdds;
};

struct Payout {
    Yen amount;
    bool fromBaseOdds;
};

// What is no whole amount of money is no stake; rounding it would change the bet.
std::optional<Yen> stakeFrom(const QString& text);

// Nothing for odds so absurd that the payout is beyond counting.
std::optional<Payout> payoutAt(const Price& price, Yen stake);

// A row of the bet list. Its day is the window's sale day.
struct ListedBet {
    QString course;
    QString race; // two digits
    QString type;
    QString combination;
    std::optional<Yen> stake; // a proposal can come without one
    std::optional<double> odds;
    std::optional<double> baseOdds;
    std::optional<Payout> payout;
};

// The row for a record that the odds lookup has seen.
ListedBet listedBetFrom(const OwArgvBag& record);

// Gives each bet the odds of its race on the sale day, as the lookup finds them, and the payout at those.
void priceAfresh(std::span<ListedBet> bets, const QString& saleDay,
                 const std::function<void(OwArgvBag&)>& lookUp);

} // namespace zq::betdesk
