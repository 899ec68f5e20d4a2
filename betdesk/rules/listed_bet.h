#pragma once

#include "betdesk/rules/amount.h"
#include "family/argv_bag.h"

#include <QString>

#include <cstdint>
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

// ３連単 odds in tenths, of a race whose key is known: 1234 is 123.4.
struct TenthsOfOdds {
    std::optional<std::int64_t> odds;
    std::optional<std::int64_t> baseOdds;
};

// Where the odds come from: a lookup that fills a bet's record, and for the thousands of ３連単 bets of one
// press the same without a record, once a bet of the race has found its race key.
struct OddsSource {
    std::function<void(OwArgvBag&)> lookUp;
    std::function<TenthsOfOdds(const QString& raceKey, const QString& combination)> lookUpTrifecta;
};

// Gives each bet the odds of its race on the sale day, as the lookup finds them, and the payout at those.
void priceAfresh(std::span<ListedBet> bets, const QString& saleDay, const OddsSource& source);

} // namespace zq::betdesk
