/*
 * Turns one bet into the text of a single column; a missing value becomes empty text, which keeps
 * it distinct from zero.
 */
#include "betdesk/rules/bet_columns.h"

#include "platform/runtime/format.h"

namespace zq::betdesk {
namespace {

QString yenText(std::optional<Yen> amount, bool grouped)
{
    if (!amount)
        return {};
    // 12000 becomes 12,000 when grouped and stays 12000 otherwise.
    return grouped ? formatNumber(*amount, u"#,##0") : QString::number(*amount);
}

QString oddsText(std::optional<double> odds)
{
    return odds ? formatTenths(*odds) : QString();
}

} // namespace

QString listedText(const ListedBet& bet, BetColumn column, bool grouped)
{
    switch (column) {
    case BetColumn::Course:
        return bet.course;
    case BetColumn::Race:
        return bet.race;
    case BetColumn::Type:
        return bet.type;
    case BetColumn::Combination:
        return bet.combination;
    case BetColumn::Stake:
        return yenText(bet.stake, grouped);
    case BetColumn::Odds:
        return oddsText(bet.odds);
    case BetColumn::BaseOdds:
        return oddsText(bet.baseOdds);
    case BetColumn::ExpectedPayout:
        return yenText(bet.payout ? std::optional(bet.payout->amount) : std::nullopt, grouped);
    // RequestCode, RaceKey and Amount get empty text here, so a caller that needs them must fill
    // them itself.
    default:
        return {};
    }
}

} // namespace zq::betdesk
