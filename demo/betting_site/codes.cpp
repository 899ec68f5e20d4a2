/*
 * Writes meetings, races and bets as the fixed-width codes that the site's scripts carry. Numbers
 * are packed as hexadecimal digits, and sets of runners or brackets as bit masks. betRecords first
 * asks compactSelection for a single record covering the whole bet, and otherwise writes out each
 * combination from Bet::combinations().
 */
#include "demo/betting_site/codes.h"

#include "platform/runtime/format.h"

namespace zq::demo::betting {
namespace {

QString hex(int value, int digits)
{
    return QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

// Number 1 takes the highest of the bits.
int mask(const Numbers& numbers, int bits)
{
    // With 8 bits, the numbers 1 and 3 set 0x80 and 0x20, which gives "A0".
    int set = 0;
    for (const int number : numbers)
        set |= 1 << (bits - number);
    return set;
}

struct Selection {
    char method;
    QString digits;
};

std::optional<Selection> compactSelection(const Bet& bet)
{
    const BetType& type = betTypes()[bet.type];
    const QString method = methods()[bet.method].name;
    // Bets that are multi, or ordered with three places, have no compact form and are written out
    // one by one.
    if (bet.multi || (type.ordered && type.size == 3))
        return std::nullopt;

    const auto members = [&](int row) {
        return type.ofBrackets ? hex(mask(bet.rows[row], 8), 2) : hex(mask(bet.rows[row], 20), 5);
    };
    if (method == u"ボックス")
        return Selection{'2', "00" + members(0)};
    // Five bits for each axis and 18 for the partners make 28 bits, or seven digits: axes 3 and 5
    // with partner 1 give "1960000".
    if (method == u"軸２頭ながし")
        return Selection{'1', hex(bet.rows[0][0] << 23 | bet.rows[1][0] << 18 | mask(bet.rows[2], 18), 7)};
    if (type.size == 2 && method.endsWith(u"ながし")) {
        // The digit after the partners tells which place the axis takes, and is left out where the
        // order does not matter.
        const char* axisPlace = method == u"１着ながし" ? "4" : method == u"２着ながし" ? "8" : "";
        return Selection{'1', hex(bet.rows[0][0], 2) + members(1) + axisPlace};
    }
    return std::nullopt;
}

} // namespace

QString meetingCode(const Meeting& meeting)
{
    return "1" + hex(meeting.course, 1) + QString::number(meeting.weekday) +
           formatNumber(meeting.round, u"00") + formatNumber(meeting.day, u"00") +
           QString::number(meeting.weather) + QString::number(meeting.turfGoing) +
           QString::number(meeting.dirtGoing);
}

QString raceCode(const Race& race)
{
    const auto state = [&](int horse) {
        return horse > race.runners ? 0 : race.scratched.contains(horse) ? 1 : 3;
    };
    QString code = race.deadline + formatNumber(race.runners, u"00") +
                   QString::number(static_cast<int>(race.sale)) + QString(10, u'0');
    // Each digit holds two horses, the odd one in the upper two bits. With three runners and none
    // scratched the code starts "FC", and nine digits cover 18 horses.
    for (int horse = 1; horse < 18; horse += 2)
        code += hex(state(horse) * 4 + state(horse + 1), 1);
    return code;
}

QStringList betRecords(const Bet& bet, bool hit)
{
    const auto record = [&](const Selection& selection) {
        return (hit ? "5000" : "0000") + hex(bet.course, 1) + hex(bet.race, 1) +
               QString::number(bet.weekday) + selection.method + QString::number(bet.type + 1) +
               selection.digits.leftJustified(8, u'0') + hex(bet.units, 4);
    };
    if (const auto compact = compactSelection(bet))
        return {record(*compact)};

    QStringList records;
    for (const Numbers& combination : bet.combinations()) {
        QString digits;
        // The eight digits are shared out evenly: 3-7-12 gets two digits each, "03070C", and
        // record() pads it to "03070C00". A pair gets four digits each.
        for (const int number : combination)
            digits += hex(number, 8 / static_cast<int>(combination.size()));
        records << record({'0', digits});
    }
    return records;
}

} // namespace zq::demo::betting
