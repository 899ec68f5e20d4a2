#include "betdesk/rules/proposal.h"

#include "betdesk/rules/bet_record.h"
#include "betdesk/rules/bet_types.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"

#include <QRegularExpression>

namespace zq::betdesk {
namespace {

using enum BetType;

BetType typeOfKind(const QString& kind)
{
    for (const BetType type : betTypes)
        if (type != Trifecta && kind == QString::number(static_cast<int>(type)))
            return type;
    throw Error(errors::InvalidCall, "種類が不正です。(" + kind + ")");
}

QString combinationOf(BetType type, const QString& digits)
{
    static const QRegularExpression onlyDigits(QRegularExpression::anchoredPattern("[0-9]{1,6}"));
    if (!onlyDigits.match(digits).hasMatch())
        throw Error(errors::InvalidCall, "買い目が不正です。(" + digits + ")");
    switch (type) {
    case Win:
    case Place:
        return formatNumber(digits.toInt(), u"00");
    case BracketQuinella:
        return formatText(digits, u"@\\-@");
    case Trio:
        return formatText(digits, u"@@\\-@@\\-@@");
    default:
        return formatText(digits, u"@@\\-@@");
    }
}

} // namespace

bool namesOnlyARace(const OwArgvBag& proposal)
{
    return proposal.Item(keys::kind) == u"0";
}

void describeBet(OwArgvBag& proposal)
{
    const BetType type = typeOfKind(proposal.Item(keys::kind));
    const QString combination = combinationOf(type, proposal.Item(keys::digits).trimmed());
    proposal.setItem(keys::type, captionOf(type));
    proposal.setItem(keys::combination, combination);
    // The odds tables know horse 5 as "05".
    proposal.setItem(keys::digits, digitsOf(combination));
}

DayVerdict judgeRaceDay(std::optional<QDate> raceDay, const QString& dayShown, bool betsListed, QDate today)
{
    if (!raceDay || dayShown.isEmpty())
        return DayVerdict::Unknown;
    if (dateText(*raceDay) == dayShown)
        return DayVerdict::DayShown;
    if (betsListed)
        return DayVerdict::OtherDayWhileBetsListed;
    if (raceDay == today)
        return DayVerdict::Today;
    return raceDay == today.addDays(1) ? DayVerdict::Tomorrow : DayVerdict::NotOnSale;
}

} // namespace zq::betdesk
