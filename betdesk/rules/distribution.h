#pragma once

#include "betdesk/rules/listed_bet.h"

#include <span>

// Each of these rewrites the stakes, and the payouts with them. None spreads a remainder, so the stakes can
// add up to less than the amount or, as a priced bet gets at least one unit, to more. False means that there
// was nothing to distribute over and that nothing has changed.
namespace zq::betdesk {

using Distribution = bool (*)(std::span<ListedBet> bets, Yen amount);

bool stakeEachWith(std::span<ListedBet> bets, Yen amount);
bool splitEvenly(std::span<ListedBet> bets, Yen total);
// Every bet would pay about the same; one without a price gets nothing.
bool splitForEqualPayout(std::span<ListedBet> bets, Yen total);

} // namespace zq::betdesk
