#pragma once

#include <QDate>
#include <QString>

namespace zq::demo {

class PracticeSites;

// Takes a list of bets from the bet manager's buttons to the site, saying each step. Gives the line of the
// receipt, and fails unless the site has sold exactly that list, once.
QString playTheRoad(const PracticeSites& sites, QDate today);

} // namespace zq::demo
