#pragma once

#include "betdesk/rules/bet_types.h"

#include <QStringList>

namespace zq::betdesk {

// The single bets of a selection, in the order and the form in which they are listed: "05", "3-3",
// "01-05-12". None names a horse twice, and none is given twice.
QStringList expand(const Selection& selection);

} // namespace zq::betdesk
