#include "component/pages_bet/bet_data.h"

#include "component/pages_bet/labels.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "racing/courses.h"

#include <QStringList>

namespace zq::wagerlink {
namespace {

// A record's fields, by position from 1. One that the record's end cuts short is read as far as it goes.
struct Record {
    const QString& text;

    QString at(int position, int width = 1) const { return text.mid(position - 1, width); }
    std::int32_t hex(int position, int width = 1) const { return fromHex(at(position, width)); }
};

struct Numbering {
    int highest;
    QStringView pattern;

    QString operator()(std::int32_t number) const { return formatNumber(number, pattern); }
};

constexpr Numbering bracket{8, u"0"};
constexpr Numbering horse{18, u"00"};

// Number 1 has the highest bit of the mask.
QString getKaimeList(const Numbering& numbering, std::int32_t mask)
{
    QStringList members;
    for (int number = 1; number <= numbering.highest; ++number)
        if (mask >> (numbering.highest - number) & 1)
            members << numbering(number);
    return members.join(u',');
}

QString brackets(const Record& record)
{
    return getKaimeList(bracket, record.hex(12, 2));
}

// Eighteen horses fill five digits but for the two lowest bits.
QString horses(const Record& record)
{
    return getKaimeList(horse, record.hex(12, 5) >> 2);
}

QString pair(const Record& record, const Numbering& numbering, const char* joint)
{
    return numbering(record.hex(10, 4)) + joint + numbering(record.hex(14, 4));
}

QString wheel(const Record& record)
{
    return horse(record.hex(10, 2)) + "流し" + horses(record);
}

QString exactaWheel(const Record& record)
{
    const QString place = record.at(17);
    return (place == u"4" ? "１着" : place == u"8" ? "２着" : "") + wheel(record);
}

// Two axis horses of five bits each stand above the eighteen bits of their partners.
QString trioWheel(const Record& record)
{
    const std::int32_t bits = record.hex(10, 7);
    return horse(bits >> 23) + u'-' + horse(bits >> 18 & 31) + "流し" + getKaimeList(horse, bits);
}

// The layout follows from the method (single, wheel, box) and the bet type. Trifectas have none.
std::optional<QString> selection(const Record& record)
{
    const auto is = [code = record.at(8, 2)](auto... codes) { return ((code == codes) || ...); };

    if (is("01", "02"))
        return horse(record.hex(10, 8));
    if (is("03"))
        return pair(record, bracket, "-");
    if (is("04", "05"))
        return pair(record, horse, "-");
    if (is("06"))
        return pair(record, horse, "→");
    if (is("07"))
        return horse(record.hex(10, 2)) + u'-' + horse(record.hex(12, 2)) + u'-' + horse(record.hex(14, 2));
    if (is("13"))
        return bracket(record.hex(10, 2)) + "流し" + brackets(record);
    if (is("14", "15"))
        return wheel(record);
    if (is("16"))
        return exactaWheel(record);
    if (is("17"))
        return trioWheel(record);
    if (is("23"))
        return "ＢＯＸ" + brackets(record);
    if (is("24", "25", "26", "27"))
        return "ＢＯＸ" + horses(record);
    return std::nullopt;
}

} // namespace

Members clsBetData::members()
{
    return {
        get("BetData", &Self::m_BetData),
        let("BetData", &Self::setBetData),
        property("strHit", &Self::strHit),
        property("strJou", &Self::strJou),
        property("strYoubi", &Self::strYoubi),
        property("strRaceNo", &Self::strRaceNo),
        property("strSikiBetsu", &Self::strSikiBetsu),
        property("strKaime", &Self::strKaime),
    };
}

void clsBetData::setBetData(const QString& record)
{
    m_BetData = record;
    analyzeBetData();
}

bool clsBetData::analyzeBetData()
{
    if (m_BetData.isEmpty())
        return false;

    const Record record{m_BetData};
    try {
        strHit = record.at(1) == u"5" ? "的中" : record.at(1) == u"7" ? "返還" : "";
        strJou = courseName(formatNumber(record.hex(5), u"00"));
        strYoubi = weekdayName(record.at(7));
        strRaceNo = formatNumber(record.hex(6), u"00");
        // Unlike the SikiBetsu enumeration, the site counts ワイド before 馬単.
        strSikiBetsu = labelOfDigit(record.at(9),
                                    {"単勝", "複勝", "枠連", "馬連", "ワイド", "馬単", "３連複", "３連単"});
        strKaime = selection(record).value_or(strKaime);
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace zq::wagerlink
