#pragma once

#include <string>

namespace vorad {

// One row of the command table, as the bet manager wrote it.
struct Bet {
    std::string course; // "05"
    int weekday = 0;    // Sunday is 0; -1 when it is unknown
    int race = 0;
    std::string type;        // "馬連"
    std::string combination; // "03-12"
    int yen = 0;
};

} // namespace vorad
