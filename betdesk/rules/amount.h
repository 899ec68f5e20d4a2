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

    // A digit that would exceed the largest amount is ignored.
    void pressDigit(int digit)
    {
        const Yen next = (AmountStarted ? amount : 0) * 10 + digit * stakeUnit;
        if (next > largestAmount)
            return;
        amount = next;
        AmountStarted = true;
    }
};

} // namespace zq::betdesk
