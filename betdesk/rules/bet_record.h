#pragma once

#include "platform/runtime/text.h"

namespace zq::betdesk {

// 買い目 from 馬枠.
inline QString digitsOf(QString combination)
{
    return combination.remove(u'-');
}

// The keys of the named-value record in which a bet travels to the odds lookup and the list.
namespace keys {

inline const QString date = u"日付"_s;
inline const QString course = u"場名"_s;
inline const QString race = u"レース"_s;
inline const QString raceKey = u"レースキー"_s;
inline const QString type = u"式別"_s;
inline const QString combination = u"馬枠"_s;
inline const QString digits = u"買い目"_s;
inline const QString stake = u"金額"_s;
inline const QString listedStake = u"購入金額"_s;
inline const QString odds = u"オッズ"_s;
inline const QString baseOdds = u"基準オッズ"_s;
inline const QString kind = u"種類"_s;

} // namespace keys
} // namespace zq::betdesk
