/*
 * Sets the stakes of a list of bets in one of three ways, and recomputes the payout of each bet
 * that has a price. The bet's odds go before its base odds. A false result means that no bet was
 * changed.
 */
#include "betdesk/rules/distribution.h"

#include "platform/runtime/numbers.h"

#include <algorithm>

namespace zq::betdesk {
namespace {

std::optional<Price> anyPrice(const ListedBet& bet)
{
    if (bet.odds)
        return Price{*bet.odds, false};
    if (bet.baseOdds)
        return Price{*bet.baseOdds, true};
    return std::nullopt;
}

// Unlike anyPrice, passes over odds of zero, because the caller divides by them.
std::optional<Price> positivePrice(const ListedBet& bet)
{
    if (bet.odds.value_or(0) > 0)
        return Price{bet.odds.value_or(0), false};
    if (bet.baseOdds.value_or(0) > 0)
        return Price{bet.baseOdds.value_or(0), true};
    return std::nullopt;
}

void restake(ListedBet& bet, Yen stake, const std::optional<Price>& price)
{
    bet.stake = stake;
    if (price)
        bet.payout = payoutAt(*price, stake);
}

Yen wholeUnitsAtLeastOne(Yen amount)
{
    // 250 becomes 200, but 50 becomes 100, so raised stakes can carry the sum past the total.
    return std::max(amount / stakeUnit * stakeUnit, stakeUnit);
}

} // namespace

bool stakeEachWith(std::span<ListedBet> bets, Yen amount)
{
    for (ListedBet& bet : bets)
        restake(bet, amount, anyPrice(bet));
    return true;
}

bool splitEvenly(std::span<ListedBet> bets, Yen total)
{
    // The empty check guards the division. 1000 over three bets gives 300 each and leaves 100
    // unspent.
    return !bets.empty() && stakeEachWith(bets, wholeUnitsAtLeastOne(total / std::ssize(bets)));
}

bool splitForEqualPayout(std::span<ListedBet> bets, Yen total)
{
    double allWeights = 0;
    for (const ListedBet& bet : bets)
        if (const auto price = positivePrice(bet))
            allWeights += 1 / price->odds;
    if (allWeights == 0)
        return false;

    for (ListedBet& bet : bets) {
        const auto price = positivePrice(bet);
        // Odds of 2, 4 and 4 weigh 0.5, 0.25 and 0.25, so 2000 splits into 1000, 500 and 500, and
        // each would return 2000.
        const double share = price ? 1 / price->odds / allWeights : 0;
        restake(bet, price ? wholeUnitsAtLeastOne(toLong(static_cast<double>(total) * share)) : 0, price);
    }
    return true;
}

} // namespace zq::betdesk
