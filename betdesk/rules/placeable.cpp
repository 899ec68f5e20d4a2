/*
 * Tests whether a bet can be placed: its combination against the shape and number range of its
 * type, its stake against the betting unit. checkProposal applies these tests to a proposal, and
 * the send applies them to each listed bet. Every check returns at the first fault, so the order
 * of the tests decides the message, and later tests rely on what earlier ones have settled.
 */
#include "betdesk/rules/placeable.h"

#include <QStringList>
#include <QStringTokenizer>

#include <algorithm>
#include <array>

namespace zq::betdesk {
namespace {

using enum BetType;

bool isDigits(QStringView text, int count)
{
    // The explicit range admits ASCII digits only; QChar::isDigit would let full-width ones
    // through as well.
    return text.size() == count && std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// Without a single allocation while all is well: a send checks thousands of bets.
QString checkCombination(BetType type, const QString& combination, int runners)
{
    if (type == None)
        return "式別が正しくありません。";
    const CombinationShape shape = shapeOf(type);
    // Only a bracket may pair with itself, as the pad's ｿﾞﾛ目 does.
    const bool repeats = shape.brackets;
    const auto misshapen = [&] {
        return "買い目「" + combination + "」は" + captionOf(type) + "の買い目ではありません。";
    };
    std::array<int, 3> numbers{};
    int count = 0;
    for (const QStringView number : QStringView(combination).tokenize(u'-')) {
        // The count is tested before the write, which keeps numbers within its three places. For a
        // pair, "01-02-03" is refused at its third number.
        if (count == shape.numbers || !isDigits(number, shape.digits))
            return misshapen();
        numbers[count++] = number.toInt();
    }
    if (count != shape.numbers)
        return misshapen();

    // An unknown runner count widens the range to a full field instead of refusing every horse.
    const int field = runners > 0 ? std::min(runners, mostRunners) : mostRunners;
    // There are at most eight brackets, and a field smaller than that fills no more brackets than
    // it has runners: six runners allow 1 to 6.
    const int highest = shape.brackets ? std::min(field, 8) : field;
    for (int i = 0; i < count; ++i)
        if (numbers[i] < 1 || numbers[i] > highest)
            return (shape.brackets ? "枠番 " : "馬番 ") + combination.split(u'-')[i] + " は 1 から " +
                   QString::number(highest) + " の範囲にありません。";
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (!repeats && numbers[i] == numbers[j])
                return "買い目「" + combination + "」に同じ馬番が重なっています。";
    return {};
}

QString checkStake(std::optional<Yen> stake)
{
    if (!stake)
        return "購入金額がありません。";
    // Zero and negative stakes need tests of their own, because 0 and -100 both leave no remainder
    // in the unit test below.
    if (*stake == 0)
        return "購入金額が0円です。";
    if (*stake < 0)
        return "購入金額がマイナスです。";
    if (*stake % stakeUnit != 0)
        return "購入金額が100円単位ではありません。";
    return {};
}

} // namespace zq::betdesk
