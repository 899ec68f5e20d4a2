/*
 * Turns codes into shown text and looks up what a horse paid. The code functions keep no state,
 * whereas PayoutBook stores each race it has read through its query function and answers for
 * further horses from memory. A race without a row is stored too, as empty lists that pay 0, so a
 * book does not notice payouts added after its first look.
 */
#include "watchlist/rules/row_contents.h"

#include "platform/database/sql.h"
#include "racing/courses.h"

#include <algorithm>

namespace zq::watchlist {
namespace {

// Dead heats pay more horses than one winner and three placed.
constexpr int winSlots = 3;
constexpr int placeSlots = 5;

} // namespace

QString funBaName(QStringView courseCode)
{
    return courseName(courseCode);
}

QString funShirushi(QStringView markCode)
{
    constexpr QStringView symbols = u"消◎○▲注△▽";
    // The digit is the index into the symbols: 1 gives ◎ and 6 gives ▽, while 7, a letter or a
    // longer code gives the full-width space.
    const qsizetype code = markCode.size() == 1 ? markCode.front().unicode() - u'0' : -1;
    return code >= 0 && code < symbols.size() ? symbols[code] : QChar(u'　');
}

QString funGekisou(QStringView markCode)
{
    return QChar(markCode == u"1" ? u'☆' : u'　');
}

Payouts PayoutBook::subHaraimodoshi(const QString& raceKey, const QString& horseNumber)
{
    auto race = m_races.constFind(raceKey);
    if (race == m_races.cend())
        race = m_races.insert(raceKey, read(raceKey));

    const auto payoutIn = [&](const std::vector<Slot>& paid) {
        // Numbers are compared as text, so 5 does not find 05.
        const auto slot = std::ranges::find(paid, horseNumber, &Slot::horseNumber);
        return slot == paid.end() || slot->payout.isNull() ? 0 : slot->payout.toLong();
    };
    return {payoutIn(race->win), payoutIn(race->place)};
}

PayoutBook::Race PayoutBook::read(const QString& raceKey) const
{
    const db::RecordSet row =
        m_open("select * from T払戻情報データ WHERE レースキー=" + db::quotedText(raceKey));
    if (row.atEnd())
        return {};

    const auto slotsOf = [&](const QString& betType, int count) {
        std::vector<Slot> paid;
        for (int slot = 1; slot <= count; ++slot) {
            // The column names end in a full-width digit: slot 3 of 単勝 reads 単勝馬番３ and 単勝払戻３. A
            // slot without a horse is passed over and does not end the search.
            const QChar digit(u'０' + slot);
            if (const db::Value horse = row.value(betType + "馬番" + digit); !horse.isNull())
                paid.push_back({horse.text(), row.value(betType + "払戻" + digit)});
        }
        return paid;
    };
    return {slotsOf("単勝", winSlots), slotsOf("複勝", placeSlots)};
}

} // namespace zq::watchlist
