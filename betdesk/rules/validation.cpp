/*
 * Checks that a selection has the numbers its type and method call for, and that the amount fits
 * the betting unit. DataCheckKaime starts with checkSelection, which hands pairs to
 * checkUnorderedPair and bets by finishing place to checkPlaces. Only a selection without
 * complaint gets as far as checkAmount, so the user sees one message at a time.
 */
#include "betdesk/rules/validation.h"

namespace zq::betdesk {
namespace {

using enum BetType;
using enum BetMethod;

QString checkUnorderedPair(const Selection& selection)
{
    const std::size_t count = selection.pads[0].size();
    if (selection.method == Normal && count != 2)
        return "馬番／枠番を２つ選択してください。";
    // The pivot is asked for before the partners, and more than one pivot gets the same message as
    // none.
    if (selection.method == Wheel && count != 1)
        return "軸の番号を選択してください。";
    if (selection.method == Wheel && selection.pads[1].empty())
        return "相手の番号を選択してください。";
    if (selection.method == Box && count < 2)
        return "馬番／枠番を２つ以上選択してください。";
    return {};
}

// Each pad stands for a finishing place, and its label names it.
QString checkPlaces(const Selection& selection, bool onlyOneEach)
{
    const PadArrangement arrangement = arrangementOf(selection.type, selection.method);
    // Only pads on display are tested, so numbers in a hidden one neither help nor hinder, and the
    // first gap from the left is reported.
    for (int pad = 0; pad < arrangement.padsShown; ++pad) {
        if (selection.pads[pad].empty())
            return arrangement.labels[pad] + "を選択してください。";
        // This matters for a normal exacta, where expand takes the first number of each pad and
        // would drop the others without a word.
        if (onlyOneEach && selection.pads[pad].size() > 1)
            return arrangement.labels[pad] + "を１つ選択してください。";
    }
    return {};
}

QString checkSelection(const Selection& selection)
{
    const auto& [type, method, pads] = selection;
    if (isUnorderedPair(type))
        return checkUnorderedPair(selection);
    if (type == Exacta && method == Normal)
        return checkPlaces(selection, true);
    if (type == Trifecta && method != Box)
        return checkPlaces(selection, false);
    // Three is the least that can form a trio: with two numbers triplesAmong returns nothing.
    if (type == Trio && method == Normal && pads[0].size() < 3)
        return "馬番を３つ選択してください。";
    if ((type == Trio || type == Trifecta) && method == Box && pads[0].size() < 3)
        return "馬番を３つ以上選択してください。";
    // A type without a rule above, such as Win, passes even with empty pads; expand then yields no
    // bet.
    return {};
}

} // namespace

QString checkAmount(Yen amount)
{
    // Zero needs its own test, as it is a multiple of any unit and would pass the next one.
    if (amount == 0)
        return "購入金額を入力してください。";
    if (amount % stakeUnit != 0)
        return "入力金額に誤りがあります。\r\n購入金額は100円単位です。";
    return {};
}

QString DataCheckKaime(const Selection& selection, Yen amount)
{
    const QString complaint = checkSelection(selection);
    return complaint.isEmpty() ? checkAmount(amount) : complaint;
}

} // namespace zq::betdesk
