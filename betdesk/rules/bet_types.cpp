/*
 * Holds the rules for which methods go with which bet types, and how each type is captioned,
 * written and laid out on the pads. One table of offers answers both whether a pairing exists and
 * which pads it needs, so the two answers cannot disagree. Captions are found by enum value, and
 * the search by caption goes through the same texts.
 */
#include "betdesk/rules/bet_types.h"

#include <algorithm>

namespace zq::betdesk {
namespace {

using enum BetType;
using enum BetMethod;
using enum PadLayout;

struct Offer {
    BetType type;
    BetMethod method;
    PadArrangement pads;
};

// The pointer leads into a static table and stays valid; null means that the type does not offer
// the method, as with Trifecta and Wheel.
const Offer* findOffer(BetType type, BetMethod method)
{
    static const std::array<QString, padCount> pivotAndPartners{"軸", "相手"};
    static const std::array<QString, padCount> places{"１着馬", "２着馬", "３着馬"};
    static const std::array<QString, padCount> horses{"１頭目", "２頭目", "３頭目"};
    // {OneHorsePad} alone leaves the defaults of one pad, one box and empty labels.
    static const std::vector<Offer> offers{
        {Win, Normal, {OneHorsePad}},
        {Place, Normal, {OneHorsePad}},
        {BracketQuinella, Normal, {OneBracketPad}},
        {BracketQuinella, Wheel, {AllBracketPads, 2, 1, pivotAndPartners}},
        {BracketQuinella, Box, {OneBracketPad}},
        {Quinella, Normal, {OneHorsePad}},
        {Quinella, Wheel, {AllHorsePads, 2, 1, pivotAndPartners}},
        {Quinella, Box, {OneHorsePad}},
        {Wide, Normal, {OneHorsePad}},
        {Wide, Wheel, {AllHorsePads, 2, 1, pivotAndPartners}},
        {Wide, Box, {OneHorsePad}},
        {Exacta, Normal, {AllHorsePads, 2, 2, places}},
        {Exacta, Wheel, {AllHorsePads, 2, 2, places}},
        {Exacta, Box, {AllHorsePads}},
        {Trio, Normal, {OneHorsePad}},
        {Trio, Wheel, {AllHorsePads, 2, 1, horses}},
        {Trio, Box, {OneHorsePad}},
        {Trio, Formation, {AllHorsePads, 3, 3, horses}},
        {Trifecta, Normal, {AllHorsePads, 3, 3, places}},
        {Trifecta, Box, {AllHorsePads}},
        {Trifecta, Formation, {AllHorsePads, 3, 3, places}},
    };
    const auto found = std::ranges::find_if(
        offers, [&](const Offer& offer) { return offer.type == type && offer.method == method; });
    return found == offers.end() ? nullptr : &*found;
}

} // namespace

QString captionOf(BetType type)
{
    static const QString captions[] = {"",       "単勝", "複勝",   "枠連",  "馬連",
                                       "ワイド", "馬単", "３連複", "３連単"};
    return captions[static_cast<int>(type)];
}

QString captionOf(BetMethod method)
{
    // Wheel is 2, so the empty text at index 1 keeps the later captions in step.
    static const QString captions[] = {"通常", "", "ながし", "ボックス", "フォーメーション"};
    return captions[static_cast<int>(method)];
}

BetType betTypeNamed(QStringView caption)
{
    // None is not among betTypes, so its empty caption is never compared.
    for (const BetType type : betTypes)
        if (captionOf(type) == caption)
            return type;
    return None;
}

CombinationShape shapeOf(BetType type)
{
    switch (type) {
    case None:
        return {};
    case Win:
    case Place:
        return {1, 2, false};
    case BracketQuinella:
        return {2, 1, true};
    case Trio:
    case Trifecta:
        return {3, 2, false};
    // Quinella, Wide and Exacta: two horses of two digits, as in 01-02.
    default:
        return {2, 2, false};
    }
}

bool offersMethod(BetType type, BetMethod method)
{
    return findOffer(type, method) != nullptr;
}

bool isUnorderedPair(BetType type)
{
    return type == BracketQuinella || type == Quinella || type == Wide;
}

PadArrangement arrangementOf(BetType type, BetMethod method)
{
    const Offer* offer = findOffer(type, method);
    // A pairing that is not offered gets the default of one horse pad; only offersMethod tells it
    // apart.
    return offer ? offer->pads : PadArrangement{};
}

} // namespace zq::betdesk
