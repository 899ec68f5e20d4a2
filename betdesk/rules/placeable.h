#pragma once

#include "betdesk/rules/amount.h"
#include "betdesk/rules/bet_types.h"

#include <QString>

#include <optional>

// What a bet must be for IPAT to take it. Each check gives, in Japanese, the first thing that is wrong, or
// the empty text.
namespace zq::betdesk {

// A combination as the list shows it (05, 3-6, 01-02, 01-02-03), on a race of so many runners. A runner
// count of 0 stands for one that is not known, under which any horse of a full field is allowed.
QString checkCombination(BetType type, const QString& combination, int runners);

// A stake in yen: present, positive and in whole units of 100.
QString checkStake(std::optional<Yen> stake);

} // namespace zq::betdesk
