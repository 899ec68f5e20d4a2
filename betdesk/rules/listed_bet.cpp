/*
 * Reads stakes from text and gives the rows of the bet list their odds and expected payouts.
 * listedBetFrom makes a row from a record that has been looked up, while priceAfresh prices
 * existing rows again through an OddsSource. Both end in takeOdds, which sets the odds, the base
 * odds and the payout together so that they always belong to one lookup.
 */
#include "betdesk/rules/listed_bet.h"

#include "betdesk/rules/bet_record.h"
#include "betdesk/rules/bet_types.h"
#include "platform/runtime/numbers.h"

#include <cmath>
#include <limits>

namespace zq::betdesk {
namespace {

// Without odds, or with odds that are no number, the payout is that at the base odds.
void takeOdds(ListedBet& bet, std::optional<double> odds, bool oddsAreEmpty, std::optional<double> baseOdds)
{
    bet.odds = odds;
    bet.baseOdds = baseOdds;
    // Clearing first keeps a row that has no stake or no usable odds from showing the payout of an
    // earlier pricing.
    bet.payout.reset();
    if (bet.stake && bet.odds && *bet.odds > 0)
        bet.payout = payoutAt({*bet.odds, false}, *bet.stake);
    else if (bet.stake && oddsAreEmpty && bet.baseOdds)
        bet.payout = payoutAt({*bet.baseOdds, true}, *bet.stake);
}

void takeOdds(ListedBet& bet, const OwArgvBag& record)
{
    const QString odds = record.Item(keys::odds);
    takeOdds(bet, tryToDouble(odds), odds.isEmpty(), tryToDouble(record.Item(keys::baseOdds)));
}

// The same numbers as the texts that the lookup would write: 1234 / 10 is the double nearest 123.4.
std::optional<double> fromTenths(std::optional<std::int64_t> tenths)
{
    return tenths ? std::optional(static_cast<double>(*tenths) / 10) : std::nullopt;
}

} // namespace

std::optional<Yen> stakeFrom(const QString& text)
{
    const auto number = tryToDouble(text);
    // The range is tested before the cast, which would be undefined for a value that does not fit.
    // The comparison with floor refuses 100.5. Zero passes here and is left to checkStake, which
    // has its own message for it.
    if (!number || *number < 0 || *number > std::numeric_limits<std::int32_t>::max() ||
        *number != std::floor(*number))
        return std::nullopt;
    return static_cast<Yen>(*number);
}

std::optional<Payout> payoutAt(const Price& price, Yen stake)
{
    const double amount = price.odds * static_cast<double>(stake);
    // An int64 ends near 9.2e18, so the limit keeps the conversion below from overflowing. An
    // ordinary case is far from it: odds of 123.4 on 200 yen come to 24680.
    if (std::abs(amount) > 1e18)
        return std::nullopt;
    return Payout{toInt64(amount), price.isBaseOdds};
}

ListedBet listedBetFrom(const OwArgvBag& record)
{
    ListedBet bet{.course = record.Item(keys::course),
                  .race = record.Item(keys::race),
                  .type = record.Item(keys::type),
                  .combination = record.Item(keys::combination),
                  .stake = stakeFrom(record.Item(keys::stake))};
    takeOdds(bet, record);
    return bet;
}

void priceAfresh(std::span<ListedBet> bets, const QString& saleDay, const OddsSource& source)
{
    // Neighbours of one race and type share a record, and with it the race key that the lookup has found.
    OwArgvBag record;
    const QString trifecta = captionOf(BetType::Trifecta);
    const ListedBet* before = nullptr;
    for (ListedBet& bet : bets) {
        // A change of course, race or type replaces the whole record, so that no race key or odds
        // of another race stay in it. Rows that alternate between races are priced correctly too,
        // but gain nothing from the sharing.
        if (!before || before->course != bet.course || before->race != bet.race || before->type != bet.type)
            record = {{keys::date, saleDay},
                      {keys::course, bet.course},
                      {keys::race, bet.race},
                      {keys::type, bet.type}};
        before = &bet;
        if (bet.type == trifecta) { // which is priced by 馬枠
            // The first trifecta of a race finds no key yet and goes through the full lookup
            // below. If that leaves a key in the record, the neighbours that follow take this
            // shorter way.
            if (const QString raceKey = record.Item(keys::raceKey); !raceKey.isEmpty()) {
                const TenthsOfOdds found = source.lookUpTrifecta(raceKey, bet.combination);
                takeOdds(bet, fromTenths(found.odds), !found.odds, fromTenths(found.baseOdds));
                continue;
            }
        } else {
            record.setItem(keys::digits, digitsOf(bet.combination));
        }
        record.setItem(keys::combination, bet.combination);
        // The record still holds the odds of the bet before. Without clearing them, a lookup that
        // finds nothing would hand those on to this bet.
        record.setItem(keys::odds, {});
        record.setItem(keys::baseOdds, {});
        source.lookUp(record);
        takeOdds(bet, record);
    }
}

} // namespace zq::betdesk
