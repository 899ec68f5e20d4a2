/*
 * Fills a purchase receipt from three sources: a cell of the receipt list, a text block of the
 * contents page, and the script that lists the bets. Number and time can come from either of the
 * first two, the amounts from a text block. readBets settles the count first, then walks the
 * script's entries and turns each assigned one into a clsBetData.
 */
#include "component/pages_bet/receipt.h"

#include "component/pages_bet/bet_data.h"
#include "component/pages_bet/excerpts.h"
#include "platform/runtime/numbers.h"

namespace zq::wagerlink {
namespace {

constexpr QStringView countVariable = u"cnosuu";
constexpr QStringView betEntry = u"Nb[";

QString valueOf(const QString& text, QStringView label, QStringView nextLabel)
{
    // The colon is searched from the label on, so that the colon of an earlier field is not taken
    // for this one.
    const TextMatch colon = locate(text, u":", locate(text, label).position);
    return trim(between(text, colon, locate(text, nextLabel)));
}

std::int32_t yenAfter(const QString& text, QStringView label)
{
    // The 円 is searched from the label on, so with two amounts in one block each call reads its
    // own.
    const TextMatch found = locate(text, label);
    return toLong(between(text, found, locate(text, u"円", found.position)));
}

// The script also reads the variable; only an assignment gives the count.
std::optional<std::int32_t> betCount(const QString& script)
{
    constexpr qsizetype widestGap = 3;
    for (auto name = findText(script, countVariable); name;
         name = findText(script, countVariable, name->end())) {
        // In "cnosuu = 5;" the name ends at 6 and the sign stands at 7, within 6 + 3 and before
        // the semicolon, so the count is 5. In "i < cnosuu; i = 0" the next sign comes after the
        // semicolon, and the search goes on.
        const auto equals = findText(script, u"=", name->position);
        const auto end = findText(script, u";", name->position);
        if (equals && end && equals->position <= name->end() + widestGap && equals->position < end->position)
            return toLong(between(script, *equals, *end));
    }
    return std::nullopt;
}

} // namespace

Members clsBetNo::members()
{
    return {
        property("BetNo", &Self::BetNo),
        property("BetTime", &Self::BetTime),
        property("BetNum", &Self::BetNum),
        property("BetMoney", &Self::BetMoney),
        property("PayBackMoney", &Self::PayBackMoney),
        get("BetDatas", &Self::BetDatas),
        method("newBetDatas", &Self::newBetDatas),
    };
}

void clsBetNo::readListCell(const QString& cell, qsizetype headingLength)
{
    // A star after the number pushes the time along.
    constexpr qsizetype starPlace = 7;
    const double half = static_cast<double>(headingLength) / 2;
    BetNo = trim(cell.left(toLong(half)));
    // With a heading of 12 characters the number takes indexes 0 to 5 and the time starts at 6, or
    // at 8 when index 7 holds a star.
    BetTime = trim(cell.mid(cell.mid(starPlace, 1) == u"*" ? starPlace + 1 : toLong(half + 1) - 1));
}

void clsBetNo::readHeaderBlock(const QString& text)
{
    if (containsText(text, u"受付番号：")) {
        BetNo = valueOf(text, u"受付番号", u"受付時刻");
        BetTime = valueOf(text, u"受付時刻", u"受付ベット数");
    } else if (containsText(text, u"購入金額")) {
        BetMoney = yenAfter(text, u"購入金額");
        PayBackMoney = yenAfter(text, u"払戻金額");
    }
}

bool clsBetNo::holdsBets(const QString& script)
{
    return containsText(script, betEntry) && containsText(script, countVariable);
}

bool clsBetNo::readBets(const QString& script)
{
    // Without an assignment in the script the earlier BetNum stays. Zero or less ends the call
    // before any entry is read.
    BetNum = betCount(script).value_or(BetNum);
    if (BetNum <= 0)
        return false;

    for (auto entry = findText(script, betEntry); entry; entry = findText(script, betEntry, entry->end())) {
        const auto bracket = findText(script, u"]", entry->position);
        // Entries that the script merely reads are skipped: an equals sign must follow the
        // bracket, after at most four blanks.
        if (!bracket || !trim(script.mid(bracket->end(), 5)).startsWith(u'='))
            continue;
        const auto bet = make<clsBetData>();
        bet->setBetData(quotedText(script, bracket->position));
        // Adds to the present collection, so newBetDatas has to come first when the list should
        // start empty.
        BetDatas->Add(bet);
    }
    return BetDatas->Count() > 0;
}

} // namespace zq::wagerlink
