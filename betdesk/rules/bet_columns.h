#pragma once

#include "betdesk/rules/listed_bet.h"
#include "platform/runtime/text.h"

#include <array>

// The columns of PAT通信tbl in which a bet reaches the PAT control program. The first eight are the bet
// list's, and their names are its headers.
namespace zq::betdesk {

enum class BetColumn {
    Course,
    Race,
    Type,
    Combination,
    Stake,
    Odds,
    BaseOdds,
    ExpectedPayout,
    RequestCode,
    RaceKey,
    Amount, // the stake once more
};

inline constexpr int listColumnCount = 8;

inline const std::array betColumnNames{u"場名"_s,     u"レース"_s,     u"式別"_s,   u"馬枠"_s,
                                       u"購入金額"_s, u"オッズ"_s,     u"(基準)"_s, u"回収予測金額"_s,
                                       u"MODE"_s,     u"レースキー"_s, u"金額"_s};

inline const QString& nameOf(BetColumn column)
{
    return betColumnNames[static_cast<int>(column)];
}

// What a column of the list shows for the bet; without grouping, as it is sent. Empty where the bet has
// no value.
QString listedText(const ListedBet& bet, BetColumn column, bool grouped = false);

} // namespace zq::betdesk
