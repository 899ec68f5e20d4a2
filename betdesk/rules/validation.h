#pragma once

#include "betdesk/rules/amount.h"
#include "betdesk/rules/bet_types.h"

// Each check gives the message for the first thing that is wrong, or the empty text.
namespace zq::betdesk {

QString checkAmount(Yen amount);
// The selection first, then the amount.
QString DataCheckKaime(const Selection& selection, Yen amount);

} // namespace zq::betdesk
