/*
 * Translates rows proposed by the analysis tool into the bet list's terms, checks them, and judges
 * what their race day means for the window. The kind code picks a bet type from a table, and the
 * shape of that type tells how many digits to expect and where the hyphens go. describeBet writes
 * its results into the record, while checkProposal only reads it. Both throw for a kind outside
 * the table, "0" included, so namesOnlyARace has to be asked before them.
 */
#include "betdesk/rules/proposal.h"

#include "betdesk/rules/bet_record.h"
#include "betdesk/rules/bet_types.h"
#include "betdesk/rules/listed_bet.h"
#include "betdesk/rules/placeable.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"

#include <algorithm>

namespace zq::betdesk {
namespace {

using enum BetType;

// The analysis tool's kinds; it has none for ３連単.
struct Kind {
    QStringView code;
    BetType type;
};

constexpr Kind kinds[] = {
    {u"1", Win},    {u"2", Place}, {u"3", BracketQuinella}, {u"4", Quinella}, {u"5", Wide},
    {u"6", Exacta}, {u"7", Trio},
};

const Kind& kindOf(const QString& code)
{
    const auto found = std::ranges::find(kinds, code, &Kind::code);
    if (found == std::end(kinds))
        throw Error(errors::InvalidCall, "種類が不正です。(" + code + ")");
    // The reference points into the constant table, so callers may keep it.
    return *found;
}

bool areDigits(QStringView text, int fewest, int most)
{
    return text.size() >= fewest && text.size() <= most &&
           std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The tool writes a combination as the list does, without its hyphens, but a single horse as one or two
// digits.
bool areDigitsOf(const Kind& kind, QStringView digits)
{
    // A type with two numbers of two digits needs exactly four digits, a bracket pair exactly two,
    // and a single horse takes one or two.
    const CombinationShape shape = shapeOf(kind.type);
    const int all = shape.numbers * shape.digits;
    return areDigits(digits, shape.numbers == 1 ? 1 : all, all);
}

// "@@\-@@" for 馬連: each "@" takes a digit, filled from the right.
QString patternOf(const CombinationShape& shape)
{
    QString pattern;
    for (int number = 0; number < shape.numbers; ++number) {
        if (number > 0)
            pattern += u"\\-";
        pattern += QString(shape.digits, u'@');
    }
    return pattern;
}

// Whatever is no digits stays as it came, to be refused as no bet.
QString combinationOf(const Kind& kind, const QString& digits)
{
    // Six digits are the most that a type here needs, three horses of two digits each.
    if (!areDigits(digits, 1, 6))
        return digits;
    const CombinationShape shape = shapeOf(kind.type);
    // A single "5" becomes "05" and a pair "0102" becomes "01-02". The digit count is not compared
    // with the type here; checkProposal does that before it calls this.
    return shape.numbers == 1 ? formatNumber(digits.toInt(), u"00") : formatText(digits, patternOf(shape));
}

QString proposedDigits(const OwArgvBag& proposal)
{
    return proposal.Item(keys::digits).trimmed();
}

} // namespace

bool namesOnlyARace(const OwArgvBag& proposal)
{
    return proposal.Item(keys::kind) == u"0";
}

void describeBet(OwArgvBag& proposal)
{
    // The kind is looked up before anything is set, so a throw leaves the proposal as it was.
    const Kind& kind = kindOf(proposal.Item(keys::kind));
    const QString combination = combinationOf(kind, proposedDigits(proposal));
    proposal.setItem(keys::type, captionOf(kind.type));
    proposal.setItem(keys::combination, combination);
    // The odds tables know horse 5 as "05".
    proposal.setItem(keys::digits, digitsOf(combination));
}

QString checkProposal(const OwArgvBag& proposal, int runners)
{
    const Kind& kind = kindOf(proposal.Item(keys::kind));
    const QString digits = proposedDigits(proposal);
    // The raw digits are tested before combinationOf reshapes them, so the message quotes what the
    // tool wrote.
    if (!areDigitsOf(kind, digits))
        return "買い目「" + digits + "」は" + captionOf(kind.type) + "の買い目になりません。";
    if (QString fault = checkCombination(kind.type, combinationOf(kind, digits), runners); !fault.isEmpty())
        return fault;

    const QString stake = proposal.Item(keys::stake).trimmed();
    // A missing stake is no fault yet. The send runs checkStake on the row again and refuses it if
    // the stake is still absent.
    if (stake.isEmpty())
        return {};
    const std::optional<Yen> yen = stakeFrom(stake);
    // A text such as "100.5" or "-100" gives no yen and is quoted in the message. A whole number
    // such as 150 reaches checkStake, which refuses it for its unit.
    return yen ? checkStake(yen) : "購入金額「" + stake + "」は金額ではありません。";
}

DayVerdict judgeRaceDay(std::optional<QDate> raceDay, const QString& dayShown, bool betsListed, QDate today)
{
    if (!raceDay || dayShown.isEmpty())
        return DayVerdict::Unknown;
    // The day shown comes before all other cases, since its bets can join the list even when that
    // already holds some.
    if (dateText(*raceDay) == dayShown)
        return DayVerdict::DayShown;
    // This has to precede the tests for today and tomorrow: with today's bets listed, a race of
    // tomorrow must not count as a simple change of day.
    if (betsListed)
        return DayVerdict::OtherDayWhileBetsListed;
    if (raceDay == today)
        return DayVerdict::Today;
    // addDays carries over the end of a month or year. Past days end up as NotOnSale too.
    return raceDay == today.addDays(1) ? DayVerdict::Tomorrow : DayVerdict::NotOnSale;
}

} // namespace zq::betdesk
