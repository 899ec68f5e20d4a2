/*
 * Checks the betting rules as plain functions on values built in the test, with no window or
 * database involved. Most tests walk a table of inputs and expected results, and name the failing
 * entry in the message. The path of a bet is followed from marked pads through `expand` to
 * combination texts, which `checkCombination` must accept and `cellsShowing` must turn back into
 * pads. Further tables cover the limits and switches while marking, the typed amount, the sharing
 * out of stakes, and proposals that arrive as text.
 */
#include "betdesk/rules/bet_record.h"
#include "betdesk/rules/distribution.h"
#include "betdesk/rules/expansion.h"
#include "betdesk/rules/placeable.h"
#include "betdesk/rules/proposal.h"
#include "betdesk/rules/selection_rules.h"
#include "betdesk/rules/validation.h"
#include "tests/support/support.h"

#include <QSet>

#include <numeric>

namespace zq::betdesk {
namespace {

using enum BetType;
using enum BetMethod;

QString describe(const Selection& selection)
{
    return captionOf(selection.type) + u' ' + captionOf(selection.method) + u' ' +
           QString::fromStdString(testing::PrintToString(selection.pads));
}

// The three lists are the pads from left to right. What a pad means depends on type and method:
// for a wheel the first holds the axis and the second the partners, for an ordered bet they are
// first, second and third place.
Selection marked(BetType type, BetMethod method, Numbers first, Numbers second = {}, Numbers third = {})
{
    return {type, method, {std::move(first), std::move(second), std::move(third)}};
}

TEST(Expansion, ListsEachSingleBetOnceAndInOrder)
{
    // Order matters here, as the joined text is compared. A wheel skips a number paired with
    // itself: axis 3 with 1, 3, 5 and the same-bracket mark gives 1-3 and 3-5, then 3-3 for the
    // mark. An unordered bet is written in ascending order and kept where it first turns up: the
    // 2, 7, 12 formation meets 01-02-07 through 2-7-1 and drops it when 7-2-1 comes. Marks beyond
    // what a method uses are ignored, so a normal trio of 1, 5, 12, 13 is 01-05-12.
    const std::pair<Selection, const char*> cases[] = {
        {marked(Win, Normal, {2, 12}), "02 12"},
        {marked(Place, Normal, {}), ""},
        {marked(BracketQuinella, Normal, {2, 6}), "2-6"},
        {marked(BracketQuinella, Normal, {4, sameBracket}), "4-4"},
        {marked(BracketQuinella, Wheel, {3}, {1, 3, 5, sameBracket}), "1-3 3-5 3-3"},
        {marked(BracketQuinella, Wheel, {sameBracket}, {1, 8, sameBracket}), "1-1 8-8"},
        {marked(BracketQuinella, Box, {1, 2, sameBracket}), "1-2 1-1 2-2"},
        {marked(Quinella, Normal, {3, 9}, {4}), "03-09"},
        {marked(Quinella, Wheel, {12}, {3, 12, 15}), "03-12 12-15"},
        {marked(Wide, Box, {2, 5, 9}), "02-05 02-09 05-09"},
        {marked(Exacta, Normal, {12}, {3}), "12-03"},
        {marked(Exacta, Normal, {3}, {3}), ""},
        {marked(Exacta, Wheel, {3, 5}, {3, 8}), "03-08 05-03 05-08"},
        {marked(Exacta, Box, {2, 5, 9}, {1}), "02-05 05-02 02-09 09-02 05-09 09-05"},
        {marked(Exacta, Box, {2}), ""},
        {marked(Trio, Normal, {1, 5, 12, 13}), "01-05-12"},
        {marked(Trio, Wheel, {5}, {1, 3, 5, 7}), "01-03-05 01-05-07 03-05-07"},
        {marked(Trio, Wheel, {5}, {1}), ""},
        {marked(Trio, Wheel, {}, {1, 2, 3}), ""},
        {marked(Trio, Wheel, {1, 2, 3}, {1, 2, 3, 10}), "01-02-03 01-02-10 01-03-10 02-03-10"},
        {marked(Trio, Box, {1, 2, 3, 4}), "01-02-03 01-02-04 01-03-04 02-03-04"},
        {marked(Trio, Formation, {2, 7}, {2, 7, 12}, {1, 12}), "01-02-07 02-07-12 01-02-12 01-07-12"},
        {marked(Trifecta, Normal, {5}, {1}, {12, 13}), "05-01-12"},
        {marked(Trifecta, Normal, {5}, {1}, {5}), ""},
        {marked(Trifecta, Box, {1, 2, 3}), "01-02-03 01-03-02 02-01-03 02-03-01 03-01-02 03-02-01"},
        {marked(Trifecta, Formation, {1, 2}, {1, 2}, {2, 3}), "01-02-03 02-01-03"},
    };
    for (const auto& [selection, expected] : cases)
        EXPECT_EQ(expand(selection).join(u' '), expected) << describe(selection);
}

// Runner numbers begin at 1, so 3 runners give 1, 2, 3.
Numbers field(int runners)
{
    Numbers all(runners);
    std::iota(all.begin(), all.end(), 1);
    return all;
}

TEST(Expansion, GivesAsManyBetsAsTheSelectionHoldsAndNoneTwice)
{
    const Numbers all = field(mostRunners);
    Numbers brackets = field(8);
    // Copied before the same-bracket mark is added, so that the box is counted both ways: 8 * 7 /
    // 2 = 28 pairs without the mark, and 8 doubles more, 36, with it.
    const Numbers eightBrackets = brackets;
    brackets.push_back(sameBracket);
    // The counts follow from the field of 18. Ordered pairs are 18 * 17 = 306 and unordered ones
    // half of that, 153; ordered triples are 4896 and unordered ones a sixth, 816. A trio wheel on
    // one axis pairs the other 17 runners, 17 * 16 / 2 = 136, and on two axes takes one partner
    // from the remaining 16.
    const std::pair<Selection, qsizetype> cases[] = {
        {marked(Win, Normal, {1, 2, 3}), 3},
        {marked(Win, Normal, all), 18},
        {marked(Place, Normal, all), 18},
        {marked(BracketQuinella, Normal, {4, sameBracket}), 1},
        {marked(BracketQuinella, Wheel, {1}, {2, 3}), 2},
        {marked(BracketQuinella, Wheel, {3}, brackets), 8},
        {marked(BracketQuinella, Box, {1, 2, 3}), 3},
        {marked(BracketQuinella, Box, eightBrackets), 28},
        {marked(BracketQuinella, Box, brackets), 36},
        {marked(Quinella, Normal, {3, 9}), 1},
        {marked(Quinella, Wheel, {1}, {1}), 0},
        {marked(Quinella, Wheel, {1}, all), 17},
        {marked(Quinella, Box, {1, 2, 3, 4, 5}), 10},
        {marked(Quinella, Box, all), 153},
        {marked(Wide, Normal, {17, 18}), 1},
        {marked(Wide, Wheel, {18}, all), 17},
        {marked(Wide, Box, all), 153},
        {marked(Exacta, Normal, {1}, {2}), 1},
        {marked(Exacta, Wheel, {1, 2}, {1, 2}), 2},
        {marked(Exacta, Wheel, {1}, all), 17},
        {marked(Exacta, Wheel, all, all), 306},
        {marked(Exacta, Box, {1, 2, 3}), 6},
        {marked(Exacta, Box, all), 306},
        {marked(Trio, Normal, {1, 2, 3}), 1},
        {marked(Trio, Normal, all), 1}, // 全通り switches no method
        {marked(Trio, Wheel, {1}, all), 136},
        {marked(Trio, Wheel, {1, 2}, all), 16},
        {marked(Trio, Wheel, {1, 2, 3}, {4, 5}), 6},
        {marked(Trio, Wheel, all, all), 816},
        {marked(Trio, Box, {1, 2, 3, 4}), 4},
        {marked(Trio, Box, all), 816},
        {marked(Trio, Formation, {1}, {2}, all), 16},
        {marked(Trio, Formation, {1, 2}, {1, 2}, {3}), 1},
        {marked(Trio, Formation, all, all, all), 816},
        {marked(Trifecta, Normal, {1}, {2}, {3}), 1},
        {marked(Trifecta, Box, {1, 2, 3, 4}), 24},
        {marked(Trifecta, Box, all), 4896},
        {marked(Trifecta, Formation, {1}, {2}, all), 16},
        {marked(Trifecta, Formation, {1, 2}, {1, 2}, {1, 2, 3}), 2},
        {marked(Trifecta, Formation, all, all, all), 4896},
    };
    for (const auto& [selection, count] : cases) {
        const QStringList bets = expand(selection);
        EXPECT_EQ(bets.size(), count) << describe(selection);
        // `removeDuplicates` returns how many it removed. It changes the list it is called on,
        // hence the copy.
        EXPECT_EQ(QStringList(bets).removeDuplicates(), 0) << describe(selection);
        for (const QString& bet : bets) {
            const QStringList numbers = bet.split(u'-');
            // A single number cannot repeat, so lists of one are left out. In the longer ones a
            // number may stand twice only in a bracket pair, such as 4-4, since two runners can
            // share a bracket.
            const bool repeats =
                numbers.size() > 1 && QSet(numbers.begin(), numbers.end()).size() < numbers.size();
            EXPECT_EQ(repeats, selection.type == BracketQuinella && numbers[0] == numbers.value(1))
                << describe(selection) << ' ' << bet;
            // The list's shape of its type, which a send and an imported proposal are held to.
            EXPECT_EQ(checkCombination(selection.type, bet, mostRunners), "") << describe(selection);
        }
    }
}

TEST(Expansion, EveryListedBetLoadsBackAsItself)
{
    for (const BetType type : betTypes) {
        // For brackets the mark itself serves as the length: filling up to it gives the eight
        // brackets and, as the last entry, the same-bracket mark, which is what brings the count
        // to 36.
        Numbers all(type == BracketQuinella ? sameBracket : mostRunners);
        std::iota(all.begin(), all.end(), 1);
        // A type without a box is listed by its normal method, which gives one bet for each marked
        // number.
        const QStringList bets = expand(marked(type, offersMethod(type, Box) ? Box : Normal, all));
        // Indexed by the enumerator's value, so a change in the order of `BetType`, or a new type,
        // has to be followed here.
        constexpr int counts[] = {0, 18, 18, 36, 153, 153, 306, 816, 4896};
        EXPECT_EQ(bets.size(), counts[static_cast<int>(type)]);
        for (const QString& bet : bets) {
            // The way back: the text of a bet is turned into pads, which must pass the check for a
            // normal bet and expand to that one text again. The assertions below end the test at
            // the first failure, as the loop runs over thousands of bets.
            const Selection loaded{type, Normal, cellsShowing(type, bet)};
            ASSERT_EQ(DataCheckKaime(loaded, 100), "") << bet;
            ASSERT_EQ(expand(loaded), QStringList{bet});
        }
    }
}

TEST(Validation, GivesTheFirstComplaint)
{
    // Where several things are wrong, the order of the checks decides. The marks come before the
    // amount, so one runner for a quinella at 150 yen is told about the marks. An amount of zero
    // is told as missing, not as a broken unit. Some empty selections draw no complaint at all: a
    // win, an exacta wheel and a trio formation, whereas a trifecta formation names the first
    // empty pad.
    const std::tuple<Selection, Yen, const char*> cases[] = {
        {marked(Win, Normal, {}), 1500, ""},
        {marked(Win, Normal, {1}), 0, "購入金額を入力してください。"},
        {marked(Win, Normal, {1}), 150, "入力金額に誤りがあります。\r\n購入金額は100円単位です。"},
        {marked(Quinella, Normal, {1}), 150, "馬番／枠番を２つ選択してください。"},
        {marked(Wide, Normal, {1, 2, 3}), 100, "馬番／枠番を２つ選択してください。"},
        {marked(Quinella, Wheel, {}, {}), 100, "軸の番号を選択してください。"},
        {marked(Quinella, Wheel, {1, 2}, {3}), 100, "軸の番号を選択してください。"},
        {marked(Quinella, Wheel, {1}), 100, "相手の番号を選択してください。"},
        {marked(BracketQuinella, Box, {1}), 100, "馬番／枠番を２つ以上選択してください。"},
        {marked(Exacta, Normal, {}), 100, "１着馬を選択してください。"},
        {marked(Exacta, Normal, {1, 2}), 100, "１着馬を１つ選択してください。"},
        {marked(Exacta, Normal, {1}), 100, "２着馬を選択してください。"},
        {marked(Exacta, Normal, {1}, {2, 3}), 100, "２着馬を１つ選択してください。"},
        {marked(Exacta, Wheel, {}), 100, ""},
        {marked(Trio, Normal, {1, 2}), 100, "馬番を３つ選択してください。"},
        {marked(Trio, Box, {1, 2}), 100, "馬番を３つ以上選択してください。"},
        {marked(Trio, Formation, {}), 100, ""},
        {marked(Trifecta, Formation, {}, {}, {3}), 100, "１着馬を選択してください。"},
        {marked(Trifecta, Formation, {1}, {}, {3}), 100, "２着馬を選択してください。"},
        {marked(Trifecta, Normal, {1, 2}, {2}), 100, "３着馬を選択してください。"},
        {marked(Trifecta, Box, {1, 2}, {3}, {4}), 100, "馬番を３つ以上選択してください。"},
    };
    for (const auto& [selection, amount, expected] : cases)
        EXPECT_EQ(DataCheckKaime(selection, amount), expected) << describe(selection);
}

// The arguments are pad, type, method, the count of marks on that pad and whether the clicked
// number is one of them. A marked number may be clicked even at the limit, because that click
// takes the mark away. The second pad of a wheel and the box of an ordered pair have no such
// limit.
TEST(SelectionRules, LimitOnlyNewNumbersOnTheFirstPadOfAPair)
{
    EXPECT_EQ(CheckClickNumberPad(0, Wide, Wheel, 1, false), "軸の番号は１つしか選択できません。");
    EXPECT_EQ(CheckClickNumberPad(0, Quinella, Box, 5, false),
              "ボックス買いの時、馬番／枠番は５つを超える選択はできません。");
    EXPECT_EQ(CheckClickNumberPad(0, Wide, Wheel, 1, true), "");
    EXPECT_EQ(CheckClickNumberPad(1, Wide, Wheel, 1, false), "");
    EXPECT_EQ(CheckClickNumberPad(0, Quinella, Box, 6, false), "");
    EXPECT_EQ(CheckClickNumberPad(0, Exacta, Box, 5, false), "");
}

TEST(SelectionRules, SwitchTheMethodWhenAPadOutgrowsIt)
{
    // Pad, type, method before the click, marks on the pad after it, and the method that results.
    // A normal quinella holds two numbers, so two change nothing, while a third on a bracket pair
    // makes it a box. An ordered bet holds one on each pad, so a second mark turns an exacta into
    // a wheel and a trifecta into a formation. The pad counts too: four marks turn a trio
    // formation into a box on the first pad, but not on the third.
    const std::tuple<int, BetType, BetMethod, int, BetMethod> cases[] = {
        {1, Exacta, Normal, 2, Wheel},        {0, Exacta, Box, 2, Box},
        {0, BracketQuinella, Normal, 3, Box}, {0, Quinella, Normal, 2, Normal},
        {1, Quinella, Wheel, 3, Wheel},       {0, Quinella, Box, 1, Box},
        {0, Trio, Formation, 4, Box},         {0, Trio, Normal, 3, Normal},
        {2, Trio, Formation, 4, Formation},   {2, Trifecta, Normal, 2, Formation},
        {0, Trifecta, Box, 4, Box},           {0, Win, Normal, 9, Normal},
    };
    for (const auto& [pad, type, method, count, expected] : cases)
        EXPECT_EQ(methodAfterClick(pad, type, method, count), expected)
            << captionOf(type) << captionOf(method) << " pad " << pad << " count " << count;
}

TEST(AmountEntry, DigitsCountTicketsAndAnAmountBeyondTheLargestIsRefusedWhole)
{
    // The digits after a refusal begin a new amount.
    const std::tuple<std::string_view, Yen, int> cases[] = {
        {"123", 12'300, 0}, {"3000", 300'000, 0}, {"0", 0, 0},       {"05", 500, 0},
        {"3001", 0, 1},     {"3500", 0, 1},       {"30000", 0, 1},   {"10001", 0, 1},
        {"35002", 200, 1},  {"300001", 100, 1},   {"99999", 900, 1},
    };
    for (const auto& [digits, expected, refusals] : cases) {
        // The first digit must replace this amount, not extend it: "05" ends at 500.
        AmountEntry entry{.amount = 900}; // left from the last bet
        int refused = 0;
        for (const char digit : digits)
            refused += entry.pressDigit(digit - '0') ? 0 : 1;
        EXPECT_EQ(entry.amount, expected) << digits;
        EXPECT_EQ(refused, refusals) << digits;
    }
}

TEST(Placeable, ACombinationMustBeOfItsTypeAndItsRacesRunners)
{
    // Type, combination, number of runners and whether it may be placed. Each number needs its
    // full width, two digits for a runner and one for a bracket, so "5" and "03-06" as brackets
    // fail. The upper bound is the race's own field: 17 fails among 16 runners, and bracket 7
    // among 6. With a runner count of 0 the 18 still passes. An unordered pair may come in either
    // order.
    const std::tuple<BetType, const char*, int, bool> cases[] = {
        {Win, "05", 18, true},
        {Win, "18", 0, true},
        {Place, "18", 18, true},
        {Win, "00", 18, false},
        {Win, "19", 18, false},
        {Win, "17", 16, false},
        {Win, "5", 18, false},
        {Win, "123", 18, false},
        {Win, "", 18, false},
        {BracketQuinella, "3-6", 18, true},
        {BracketQuinella, "3-3", 12, true},
        {BracketQuinella, "9-9", 18, false},
        {BracketQuinella, "0-1", 18, false},
        {BracketQuinella, "7-8", 6, false},
        {BracketQuinella, "03-06", 18, false},
        {Quinella, "03-12", 18, true},
        {Quinella, "12-03", 18, true},
        {Quinella, "03-03", 18, false},
        {Quinella, " 1-23", 18, false},
        {Quinella, "1234-56", 18, false},
        {Wide, "01-02-03", 18, false},
        {Exacta, "02-01", 2, true},
        {Exacta, "01-03", 2, false},
        {Trio, "01-02-03", 18, true},
        {Trio, "01-01-01", 18, false},
        {Trio, "01-02", 18, false},
        {Trifecta, "18-01-17", 18, true},
        {Trifecta, "01-02-01", 18, false},
        {None, "01", 18, false},
    };
    for (const auto& [type, combination, runners, placeable] : cases)
        EXPECT_EQ(checkCombination(type, combination, runners).isEmpty(), placeable)
            << captionOf(type) << ' ' << combination << ' ' << runners;
}

TEST(Placeable, AStakeIsAPositiveNumberOfWholeUnits)
{
    // The largest amount that can be keyed in, 300,000 yen, is no bound here: two thousand million
    // passes.
    EXPECT_THAT((QStringList{checkStake(100), checkStake(300'000), checkStake(2'000'000'000)}),
                testing::Each(QString()));
    EXPECT_THAT((QStringList{checkStake(std::nullopt), checkStake(0), checkStake(-100), checkStake(150)}),
                testing::Each(testing::Ne(QString())));
}

ListedBet priced(const char* odds, const char* baseOdds = "", const char* stake = "500")
{
    // Goes through the same text fields that a stored bet comes in, so these tests cover the
    // reading of the numbers as well.
    return listedBetFrom({{keys::odds, odds}, {keys::baseOdds, baseOdds}, {keys::stake, stake}});
}

// "stake>payout", with "?" after a payout from the base odds.
QString stakesOf(const std::vector<ListedBet>& bets)
{
    QStringList texts;
    for (const ListedBet& bet : bets) {
        // A bet without a stake shows as "-", and one without a payout shows its stake alone,
        // which keeps a missing value apart from a zero.
        texts.append(bet.stake ? QString::number(*bet.stake) : "-");
        if (bet.payout)
            texts.back() +=
                u'>' + QString::number(bet.payout->amount) + (bet.payout->fromBaseOdds ? "?" : "");
    }
    return texts.join(u' ');
}

TEST(ListedBet, PaysAtTheOddsOrElseAtTheBaseOdds)
{
    // The base odds stand in when the odds are missing, not when they are 0: the second bet pays 8
    // * 500 = 4000 and the third shows no payout. The fifth, 99999.9 * 300,000, lies far beyond 32
    // bits and must come out exact. Odds of 1e300 give no payout rather than an overflow.
    EXPECT_EQ(stakesOf({priced("12.3", "8", "1000"), priced("", "8"), priced("0", "8"), priced(""),
                        priced("99999.9", "", "300000"), priced("1e300")}),
              "1000>12300 500>4000? 500 500 300000>29999970000 500");
}

TEST(ListedBet, HasNoStakeRatherThanAnInventedOne)
{
    // The last text is 2^31, one more than a signed 32-bit number holds.
    for (const char* stake : {"", "千円", "150.5", "-100", "2147483648"})
        EXPECT_EQ(stakesOf({priced("2", "", stake)}), "-") << stake;
}

TEST(Distribution, RewritesStakesAndPayouts)
{
    // An even split cuts each share to whole units: 700 over three bets is 233 each, so 200. A
    // share below one unit is raised to 100, so three bets from 200 yen cost 300. For an equal
    // payout the shares go by one over the odds: 300 yen at 2 and 4 give 200 and 100, both paying
    // 400. What the cut leaves over is not handed out, so two bets at 2 take 100 each of 300. In
    // the last case odds of 0 give way to the base odds, and bets without a price get 0.
    const std::tuple<Distribution, Yen, std::vector<ListedBet>, const char*> cases[] = {
        {stakeEachWith,
         200,
         {priced("3.5"), priced("", "4"), priced(""), priced("0", "4")},
         "200>700 200>800? 200 200>0"},
        {splitEvenly, 700, {priced("2"), priced("3"), priced("")}, "200>400 200>600 200"},
        {splitEvenly, 200, {priced(""), priced(""), priced("")}, "100 100 100"},
        {splitForEqualPayout, 300, {priced("2"), priced("4")}, "200>400 100>400"},
        {splitForEqualPayout, 300, {priced("2"), priced("2")}, "100>200 100>200"},
        {splitForEqualPayout, 1000, {priced("1.1"), priced("900")}, "900>990 100>90000"},
        // Rounded to the nearest yen before the cut to whole units: 1700.48 and 299.52, and 800 and 200,
        // which the division gives a hair short.
        {splitForEqualPayout, 2000, {priced("3.1"), priced("17.6")}, "1700>5270 300>5280"},
        {splitForEqualPayout, 1000, {priced("1.2"), priced("4.8")}, "800>960 200>960"},
        {splitForEqualPayout,
         900,
         {priced("2"), priced("0", "4"), priced(""), priced("", "0")},
         "600>1200 300>1200? 0 0>0?"},
    };
    // Taken by value, because a distribution rewrites the bets it is given and the table is
    // constant.
    for (auto [distribution, amount, bets, expected] : cases) {
        EXPECT_TRUE(distribution(bets, amount));
        EXPECT_EQ(stakesOf(bets), expected);
    }
}

TEST(Distribution, ChangesNothingWithoutBetsOrPrices)
{
    std::vector<ListedBet> unpriced{priced(""), priced("0")};
    EXPECT_FALSE(splitForEqualPayout(unpriced, 1000));
    EXPECT_EQ(stakesOf(unpriced), "500 500");
    // With no bets there is nothing to divide among, which counts as a failure; giving each bet
    // the same stake divides nothing and succeeds.
    EXPECT_FALSE(splitEvenly({}, 1000));
    EXPECT_TRUE(stakeEachWith({}, 1000));
}

TEST(Proposal, KindAndDigitsGiveTheBetOrAnError)
{
    // Kinds 1 to 7 are known and must match as text, so "01" is an error where "1" is not. Digits
    // are merely cut up and not judged here: "312" for a wide bet is filled from the left to "
    // 3-12", and "x" passes through. Refusing those is the business of `checkProposal`, tested
    // next.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"1", "5", "単勝 05"},
        {"2", "12", "複勝 12"},
        {"3", "36", "枠連 3-6"},
        {"4", "0312", "馬連 03-12"},
        {"5", "312", "ワイド  3-12"},
        {"6", "1203", "馬単 12-03"},
        {"7", "040506", "３連複 04-05-06"},
        {"4", "x", "馬連 x"},
        {"8", "010203", nullptr},
        {"01", "5", nullptr},
        {"", "5", nullptr},
    };
    for (const auto& [kind, digits, expected] : cases) {
        OwArgvBag proposal{{keys::kind, kind}, {keys::digits, digits}};
        // `errorOf` gives 0 when nothing was thrown. The call writes type and combination into the
        // bag, which is why they are read after it.
        EXPECT_EQ(test::errorOf([&] { describeBet(proposal); }), expected ? 0 : errors::InvalidCall)
            << digits;
        if (expected) {
            EXPECT_EQ(proposal.Item(keys::type) + u' ' + proposal.Item(keys::combination), expected);
        }
    }
}

TEST(Proposal, OnlyABetOfItsKindOnItsRaceIsTaken)
{
    // Kind, digits, stake and the race's runners.
    const std::tuple<const char*, const char*, const char*, int, bool> cases[] = {
        {"1", "5", "100", 18, true},      {"1", "05", "", 18, true},
        {"2", "18", "300000", 18, true},  {"3", "11", "100", 18, true},
        {"7", "010203", "100", 0, true},  {"1", " 7 ", "100", 8, true},
        {"1", "0", "100", 18, false},     {"1", "19", "100", 18, false},
        {"1", "9", "100", 8, false},      {"1", "005", "100", 18, false},
        {"1", "x", "100", 18, false},     {"1", "", "100", 18, false},
        {"4", "123", "100", 18, false},   {"4", "123456", "100", 18, false},
        {"4", "0303", "100", 18, false},  {"3", "99", "100", 18, false},
        {"3", "3", "100", 18, false},     {"7", "010101", "100", 18, false},
        {"6", "01021", "100", 18, false}, {"1", "5", "-100", 18, false},
        {"1", "5", "150", 18, false},     {"1", "5", "0", 18, false},
        {"1", "5", "百円", 18, false},
    };
    for (const auto& [kind, digits, stake, runners, taken] : cases) {
        // A missing stake is no ground for refusal, as the entry with "" shows, but a stake that
        // is present must be a positive multiple of 100. Blanks around the digits are dropped and
        // a single digit is enough for a win, yet "005" is refused although its value is 5.
        const OwArgvBag proposal{{keys::kind, kind}, {keys::digits, digits}, {keys::stake, stake}};
        EXPECT_EQ(checkProposal(proposal, runners).isEmpty(), taken) << kind << ' ' << digits << ' ' << stake;
    }
}

TEST(Proposal, ARaceDayOtherThanTheOneShownIsTakenOnlyIntoAnEmptyListAndOnlyForTodayOrTomorrow)
{
    using enum DayVerdict;
    // A fixed day, so that the verdicts do not depend on when the test is run.
    const QDate today(2026, 5, 30);
    // The day of the race, the day shown, whether bets are listed, and the verdict. The checks
    // have an order: a missing day on either side is unknown, then the same day is accepted, then
    // a filled list refuses any other. Hence the day after tomorrow is refused for the listed bets
    // when there are some, and as not on sale when the list is empty.
    const std::tuple<std::optional<QDate>, const char*, bool, DayVerdict> cases[] = {
        {std::nullopt, "2026/05/30", false, Unknown},
        {today, "", true, Unknown},
        {today, "2026/05/30", true, DayShown},
        {today.addDays(1), "2026/05/31", true, DayShown},
        {today.addDays(1), "2026/05/30", true, OtherDayWhileBetsListed},
        {today.addDays(2), "2026/05/30", true, OtherDayWhileBetsListed},
        {today.addDays(1), "2026/05/30", false, Tomorrow},
        {today, "2026/05/31", false, Today},
        {today.addDays(2), "2026/05/30", false, NotOnSale},
        {today.addDays(-1), "2026/05/30", false, NotOnSale},
    };
    for (const auto& [raceDay, shown, listed, verdict] : cases)
        EXPECT_EQ(judgeRaceDay(raceDay, shown, listed, today), verdict) << shown << ' ' << listed;
}

} // namespace
} // namespace zq::betdesk
