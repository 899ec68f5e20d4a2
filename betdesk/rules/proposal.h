#pragma once

#include "family/argv_bag.h"

#include <QDate>

#include <optional>

namespace zq::betdesk {

// A proposal of kind "0" names a race and no bet.
bool namesOnlyARace(const OwArgvBag& proposal);

// Sets 式別 and 馬枠 from the kind and the digits. Fails with error 5 for a row that is no proposal.
void describeBet(OwArgvBag& proposal);

// What a proposal's race day means for the window, whose list holds the bets of one sale day only.
enum class DayVerdict { Unknown, DayShown, OtherDayWhileBetsListed, Today, Tomorrow, NotOnSale };

DayVerdict judgeRaceDay(std::optional<QDate> raceDay, const QString& dayShown, bool betsListed, QDate today);

} // namespace zq::betdesk
