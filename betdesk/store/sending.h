#pragma once

#include "betdesk/rules/listed_bet.h"
#include "platform/runtime/error.h"

#include <optional>
#include <span>

namespace zq {
struct Services;
}

namespace zq::betdesk {

// Why a send did not go out. Nothing of it has been written, and it holds no lock any more.
struct SendFailure {
    Error error;    // for the log, in the engine's own words where it has any; perhaps logged already
    QString reason; // for the user, in Japanese alone
};

// Hands the bets to the PAT control program as bets on the races of the sale day, but only if every one of
// them can be placed there.
std::optional<SendFailure> sendBets(Services& services, std::span<const ListedBet> bets,
                                    const QString& saleDay);

} // namespace zq::betdesk
