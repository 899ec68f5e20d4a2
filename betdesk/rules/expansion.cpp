/*
 * Turns a selection into the texts of its single bets. Control runs from expand to a builder
 * chosen by bet type, which makes fixed-size arrays of numbers out of the pads, and then to
 * asListed, which writes them with hyphens. The builders are put together from pairsAmong,
 * triplesAmong and followedBy, and none of them keeps state. Nothing is refused here: pads with
 * too few numbers simply give fewer bets or an empty list.
 */
#include "betdesk/rules/expansion.h"

#include <algorithm>
#include <array>

namespace zq::betdesk {
namespace {

using enum BetType;
using enum BetMethod;

template <std::size_t Size>
using Combinations = std::vector<std::array<int, Size>>;

Numbers firstOf(const Numbers& numbers, std::size_t count = 1)
{
    // The cap at the size lets an empty pad give an empty list, from which no bet arises.
    return {numbers.begin(), numbers.begin() + std::min(count, numbers.size())};
}

// Every way to take two, or three, of the numbers, each in ascending order.
Combinations<2> pairsAmong(const Numbers& numbers)
{
    Combinations<2> pairs;
    // Pairs go by position, so they ascend only if the numbers already do: 3, 5, 8 gives 3-5, 3-8,
    // 5-8.
    for (auto first = numbers.begin(); first != numbers.end(); ++first)
        for (auto second = first + 1; second != numbers.end(); ++second)
            pairs.push_back({*first, *second});
    return pairs;
}

Combinations<3> triplesAmong(const Numbers& numbers)
{
    Combinations<3> triples;
    // Comparing with second keeps each trio to one order: of 1, 2, 3, 4 the pair 1-2 takes 3 and
    // 4, 1-3 and 2-3 take 4, and 3-4 takes nothing.
    for (const auto& [first, second] : pairsAmong(numbers))
        for (const int third : numbers)
            if (third > second)
                triples.push_back({first, second, third});
    return triples;
}

Combinations<1> singles(const Numbers& numbers)
{
    Combinations<1> each;
    for (const int number : numbers)
        each.push_back({number});
    return each;
}

// Each combination followed by each of the numbers that it does not hold yet.
template <std::size_t Size>
Combinations<Size + 1> followedBy(const Combinations<Size>& starts, const Numbers& numbers)
{
    Combinations<Size + 1> longer;
    // The starts form the outer loop, so the bets of one start stay together. Starts 1 and 2 with
    // numbers 2 and 3 give 1-2, 1-3 and 2-3; 2-2 is left out.
    for (const auto& start : starts)
        for (const int number : numbers)
            if (std::ranges::count(start, number) == 0) {
                // The new array has one place more than start, so the copy fills all but the last,
                // which number takes.
                auto& combination = longer.emplace_back();
                std::ranges::copy(start, combination.begin());
                combination.back() = number;
            }
    return longer;
}

template <std::size_t Size>
Combinations<Size> ascending(Combinations<Size> combinations)
{
    for (auto& combination : combinations)
        std::ranges::sort(combination);
    return combinations;
}

Combinations<2> unorderedPairs(const Selection& selection)
{
    const auto& [type, method, pads] = selection;
    auto pairs =
        method == Wheel ? ascending(followedBy(singles(firstOf(pads[0])), pads[1])) : pairsAmong(pads[0]);
    // The pad marks a bracket paired with itself by sameBracket, so 3, 5 and the mark in a box
    // give 3-5, 3-3 and 5-5. The mark is replaced only now because followedBy would have dropped
    // 3-3 as a repeat. Only second is tested, so the mark must sort after the real brackets.
    for (auto& [first, second] : pairs)
        if (type == BracketQuinella && second == sameBracket)
            second = first;
    return pairs;
}

Combinations<2> exactas(BetMethod method, const Numbers& firsts, const Numbers& seconds)
{
    if (method == Normal)
        return followedBy(singles(firstOf(firsts)), firstOf(seconds));
    if (method == Wheel)
        return followedBy(singles(firsts), seconds);
    // A box reads the first pad alone and lists each pair in both orders, so three numbers make
    // six bets.
    Combinations<2> bothWays;
    for (const auto& [low, high] : pairsAmong(firsts))
        bothWays.insert(bothWays.end(), {{low, high}, {high, low}});
    return bothWays;
}

Combinations<3> formation(const Numbers& firsts, const Numbers& seconds, const Numbers& thirds)
{
    return followedBy(followedBy(singles(firsts), seconds), thirds);
}

// A wheel may repeat a trio and leaves its numbers unsorted: pivot 5 with partners 1, 2, 3 gives
// 1-2-5, 1-3-5, 2-3-5, but pivot 2 with 1 and 3 gives 1-3-2. MakeSanrenpukuKaime puts both right.
Combinations<3> trios(BetMethod method, const std::array<Numbers, padCount>& pads)
{
    if (method == Normal)
        return triplesAmong(firstOf(pads[0], 3));
    if (method == Box)
        return triplesAmong(pads[0]);
    if (method == Formation)
        return formation(pads[0], pads[1], pads[2]);
    // One pivot takes two partners; of several pivots, two take one.
    return pads[0].size() == 1 ? followedBy(pairsAmong(pads[1]), pads[0])
                               : followedBy(pairsAmong(pads[0]), pads[1]);
}

Combinations<3> trifectas(BetMethod method, const std::array<Numbers, padCount>& pads)
{
    if (method == Normal)
        return formation(firstOf(pads[0]), firstOf(pads[1]), firstOf(pads[2]));
    // A box is a formation of one pad with itself, where followedBy drops the repeats: three
    // numbers give 27 - 21 = 6 orders.
    return method == Box ? formation(pads[0], pads[0], pads[0]) : formation(pads[0], pads[1], pads[2]);
}

template <std::size_t Size>
QStringList asListed(const Combinations<Size>& combinations, bool twoDigits = true)
{
    QStringList texts;
    texts.reserve(combinations.size());
    // Size numbers of two digits and Size - 1 hyphens need 3 * Size - 1 characters, so one is to
    // spare. The buffer serves every combination, and only the first length characters are read.
    std::array<char16_t, 3 * Size> text{};
    for (const auto& combination : combinations) {
        std::size_t length = 0;
        for (const int number : combination) {
            if (length > 0)
                text[length++] = u'-';
            // Number 5 becomes "05" and 12 becomes "12". Without twoDigits only the last digit is
            // written, which is enough for brackets, as they have one.
            if (twoDigits)
                text[length++] = static_cast<char16_t>(u'0' + number / 10);
            text[length++] = static_cast<char16_t>(u'0' + number % 10);
        }
        texts.emplace_back(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(length));
    }
    return texts;
}

// The same three horses can arise in several orders, and each would be paid for.
QStringList MakeSanrenpukuKaime(Combinations<3> horses)
{
    // Sorting must come first, since 2-1-3 and 1-2-3 are equal as texts only once both read
    // 01-02-03. The first of equal texts stays, so the listing order holds.
    QStringList bets = asListed(ascending(std::move(horses)));
    bets.removeDuplicates();
    return bets;
}

} // namespace

QStringList expand(const Selection& selection)
{
    const auto& [type, method, pads] = selection;
    switch (type) {
    case Win:
    case Place:
        return asListed(singles(pads[0]));
    case BracketQuinella:
    case Quinella:
    case Wide:
        return asListed(unorderedPairs(selection), type != BracketQuinella);
    case Exacta:
        return asListed(exactas(method, pads[0], pads[1]));
    case Trio:
        return MakeSanrenpukuKaime(trios(method, pads));
    case Trifecta:
        return asListed(trifectas(method, pads));
    case None:
        break;
    }
    return {};
}

} // namespace zq::betdesk
