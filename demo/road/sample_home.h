#pragma once

#include "demo/betting_site/model.h"

#include <QDate>

namespace zq::demo {

// Fills the home folder as the family's programs would have left it on that day: today's and tomorrow's
// races with their odds, a few proposals, favourites, and last week's results. Copies of the programs go to
// c:\Zaqwell, which becomes the current folder. Gives the same races as the betting site is to sell them.
QList<betting::Meeting> makeSampleHome(QDate today);

} // namespace zq::demo
