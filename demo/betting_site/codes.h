#pragma once

#include "demo/betting_site/model.h"

#include <QStringList>

// The short codes in which the site's scripts carry meetings, races and bets.
namespace zq::demo::betting {

QString meetingCode(const Meeting& meeting);
QString raceCode(const Race& race);

// One record for a wheel or a box that has a layout of its own; otherwise one for each combination.
QStringList betRecords(const Bet& bet, bool hit);

} // namespace zq::demo::betting
