#pragma once

#include "family/argv_bag.h"

#include <QDate>

#include <optional>

namespace zq::betdesk {

// A proposal of kind "0" names a race and no bet.
bool namesOnlyARace(const OwArgvBag& proposal);

// Sets 式別 and 馬枠 from the kind and the digits. Fails with error 5 for a row of no bet type's kind.
void describeBet(OwArgvBag& proposal);

// Why a proposal of a bet type's kind is no bet of that kind on a race of so many runners (0 when that is not
// known), or the empty text. It reads the digits and the stake as the analysis tool wrote them; a proposal
// may come without a stake, which the user gives it before the send.
QString checkProposal(const OwArgvBag& proposal, int runners);

// What a proposal's race day means for the window, whose list holds the bets of one sale day only.
enum class DayVerdict { Unknown, DayShown, OtherDayWhileBetsListed, Today, Tomorrow, NotOnSale };

DayVerdict judgeRaceDay(std::optional<QDate> raceDay, const QString& dayShown, bool betsListed, QDate today);

} // namespace zq::betdesk
