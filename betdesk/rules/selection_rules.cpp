/*
 * Decides how a click on the number pads may change a selection, and which cells stand for a
 * combination already listed. CheckClickNumberPad takes the count before the click and
 * methodAfterClick the count after it, so the two belong on either side of the change. None of the
 * functions keeps state.
 */
#include "betdesk/rules/selection_rules.h"

#include <QStringList>

namespace zq::betdesk {

using enum BetType;
using enum BetMethod;

QString CheckClickNumberPad(int pad, BetType type, BetMethod method, int count, bool cellIsSelected)
{
    // Clearing a selected cell is never refused, or a full pad could not be changed.
    if (!isUnorderedPair(type) || pad != 0 || cellIsSelected)
        return {};
    if (method == Wheel && count == 1)
        return "軸の番号は１つしか選択できません。";
    // A larger box can be had through 全通り, and is then not held to the limit.
    if (method == Box && count == 5)
        return "ボックス買いの時、馬番／枠番は５つを超える選択はできません。";
    return {};
}

BetMethod methodAfterClick(int pad, BetType type, BetMethod method, int count)
{
    // A normal exacta has one horse for each place, and expand would read only the first of each
    // pad, so a second number calls for a wheel.
    if (type == Exacta && method == Normal && count >= 2)
        return Wheel;
    // The limits are one above what a normal bet holds: a third number for a pair, a fourth for a
    // trio. The current method plays no part.
    if (pad == 0 && ((isUnorderedPair(type) && count >= 3) || (type == Trio && count >= 4)))
        return Box;
    if (type == Trifecta && method == Normal && count >= 2)
        return Formation;
    return method;
}

std::array<Numbers, padCount> cellsShowing(BetType type, const QString& combination)
{
    // Cutting the list at padCount keeps place a valid index into cells.
    const QStringList numbers = combination.split(u'-').mid(0, padCount);
    const bool onePadForEachPlace = type == Exacta || type == Trifecta;
    std::array<Numbers, padCount> cells;
    for (int place = 0; place < numbers.size(); ++place) {
        // The second 3 of "3-3" is shown by the sameBracket cell, as the pad has only one cell for
        // 3. unorderedPairs in expansion.cpp turns the mark back.
        const bool repeatsBracket = type == BracketQuinella && place == 1 && numbers[1] == numbers[0];
        if (const int number = numbers[place].toInt(); number > 0)
            cells[onePadForEachPlace ? place : 0].push_back(repeatsBracket ? sameBracket : number);
    }
    return cells;
}

} // namespace zq::betdesk
