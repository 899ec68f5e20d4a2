#pragma once

#include <cstdint>

namespace zq::betdesk {

using Yen = std::int64_t;

inline constexpr Yen stakeUnit = 100;
inline constexpr Yen largestAmount = 300'000;

// The amount as the digit keys build it: they count tickets of 100 yen.
struct AmountEntry {
    Yen amount = 0; // 0 is an empty cell
    // While false, the next digit begins a new amount.
    bool AmountStarted = false;

    // A digit that would carry the amount past the largest refuses the whole amount, and gives false: to keep
    // the digits before it would stake a tenth of what was meant.
    [[nodiscard]] bool pressDigit(int digit)
    {
        const Yen next = (AmountStarted ? amount : 0) * 10 + digit * stakeUnit;
        const bool refused = next > largestAmount;
        amount = refused ? 0 : next;
        AmountStarted = !refused;
        return !refused;
    }
};

} // namespace zq::betdesk
