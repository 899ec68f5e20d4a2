/*
 * Takes race keys apart, and picks the option in a race list whose value carries a given race
 * digit.
 */
#include "component/pages_info/race_key.h"

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"

namespace zq::wagerlink {

void MeetingCodes::read(const QString& key)
{
    JouNenKaiNiti = key.left(meetingCodeLength);
    // For "A2351C" the course digit A becomes "10", while NenKaiNiti becomes "2351".
    JouCD = formatNumber(fromHex(key.left(1)), u"00");
    NenKaiNiti = JouNenKaiNiti.mid(1);
}

std::int32_t raceNumberIn(const QString& key)
{
    return fromHex(key.mid(meetingCodeLength, 1));
}

bool namesRace(const QString& key, std::int32_t race)
{
    // A key without a race digit gives empty text here and so matches no race, where raceNumberIn
    // fails.
    return key.mid(meetingCodeLength, 1).toUpper() == hexText(race);
}

QString hexText(std::int32_t number)
{
    return QString::number(static_cast<std::uint32_t>(number), 16).toUpper();
}

bool selectOption(const Node& option)
{
    if (option)
        option.select();
    return static_cast<bool>(option);
}

bool selectRace(const Node& list, std::int32_t race)
{
    return selectOption(
        list.options().first([&](const Node& option) { return namesRace(option.value(), race); }));
}

} // namespace zq::wagerlink
