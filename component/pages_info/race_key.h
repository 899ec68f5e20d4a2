#pragma once

#include "platform/browser/document.h"

#include <cstdint>

// The information site names a race by a key such as "A2351C": the course as a hexadecimal digit, four
// characters for the year, meeting and day, and the race as a hexadecimal digit.
namespace zq::wagerlink {

inline constexpr int meetingCodeLength = 5;

struct MeetingCodes {
    QString JouNenKaiNiti;
    QString JouCD;
    QString NenKaiNiti;

    // Fails with error 13 when the course is no digit; JouNenKaiNiti has been set by then.
    void read(const QString& key);
};

// Fails with error 13 when the key has no race digit.
std::int32_t raceNumberIn(const QString& key);
bool namesRace(const QString& key, std::int32_t race);
QString hexText(std::int32_t number);

// Each tells whether there was such an option.
bool selectOption(const Node& option);
bool selectRace(const Node& list, std::int32_t race);

} // namespace zq::wagerlink
