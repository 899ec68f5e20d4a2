#include "betdesk/rules/placeable.h"

#include <QStringList>

#include <algorithm>

namespace zq::betdesk {
namespace {

using enum BetType;

struct Shape {
    int numbers;
    int digits; // of each number
    bool brackets;
    bool repeats; // whether a number may come twice, as a bracket paired with itself does
};

Shape shapeOf(BetType type)
{
    switch (type) {
    case Win:
    case Place:
        return {1, 2, false, false};
    case BracketQuinella:
        return {2, 1, true, true};
    case Trio:
    case Trifecta:
        return {3, 2, false, false};
    default:
        return {2, 2, false, false};
    }
}

bool isDigits(QStringView text, int count)
{
    return text.size() == count && std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString checkCombination(BetType type, const QString& combination, int runners)
{
    if (type == None)
        return "式別が正しくありません。";
    const Shape shape = shapeOf(type);
    const QStringList numbers = combination.split(u'-');
    if (numbers.size() != shape.numbers ||
        !std::ranges::all_of(numbers, [&](const QString& number) { return isDigits(number, shape.digits); }))
        return "買い目「" + combination + "」は" + captionOf(type) + "の買い目ではありません。";

    const int field = runners > 0 ? std::min(runners, mostRunners) : mostRunners;
    const int highest = shape.brackets ? std::min(field, 8) : field;
    for (const QString& number : numbers)
        if (const int value = number.toInt(); value < 1 || value > highest)
            return (shape.brackets ? "枠番 " : "馬番 ") + number + " は 1 から " + QString::number(highest) +
                   " の範囲にありません。";
    if (QStringList distinct = numbers; !shape.repeats && distinct.removeDuplicates() != 0)
        return "買い目「" + combination + "」に同じ馬番が重なっています。";
    return {};
}

QString checkStake(std::optional<Yen> stake)
{
    if (!stake)
        return "購入金額がありません。";
    if (*stake == 0)
        return "購入金額が0円です。";
    if (*stake < 0)
        return "購入金額がマイナスです。";
    if (*stake % stakeUnit != 0)
        return "購入金額が100円単位ではありません。";
    return {};
}

} // namespace zq::betdesk
