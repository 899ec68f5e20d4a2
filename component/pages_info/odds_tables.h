#pragma once

#include "component/pages_info/odds.h"
#include "platform/browser/document.h"

// The readers of the odds pages. A cell's combination follows from its position; the printed headings mostly
// go unread. Each tells whether it found its table, and one that fails leaves what it had added.
namespace zq::wagerlink {

// The bodies of the tables that stand directly in the page.
std::vector<Node> tableBodies(const Document& page);

// False also when bracket bets are not sold, although the other two lists are filled then.
bool readOddsTables(const Document& page, colOdds& win, colOdds& place, colOdds& brackets);
bool readOddsUmaRen(const Document& page, colOdds& odds);
bool readOddsUmaTan(const Document& page, colOdds& odds);
bool readOddsWide(const Document& page, colOdds& odds);
// Every trio with the pivot in it.
bool readOddsTrio(const Document& page, int pivot, colOdds& odds);
// Every trifecta that the pivot wins.
bool readOddsTrif(const Document& page, int pivot, colOdds& odds);

} // namespace zq::wagerlink
