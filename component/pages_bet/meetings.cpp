#include "component/pages_bet/meetings.h"

#include "component/pages_bet/excerpts.h"
#include "component/pages_bet/labels.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "racing/courses.h"

#include <algorithm>

namespace zq::wagerlink {
namespace {

constexpr int raceCodeLength = 26;
constexpr int dayCodeLength = 10;
constexpr int racesPerDay = 12;

TorikeshiInfo horseState(int twoBits)
{
    constexpr TorikeshiInfo states[] = {shNothing, shTorikeshi, shTorikeshi, shShussou};
    return states[twoBits];
}

RaceSaleState saleState(const QString& code)
{
    for (const RaceSaleState state : {rsSale, rsDeadline, rsAbruption})
        if (code == QString::number(state))
            return state;
    return rsAnother;
}

QString weatherText(QStringView code)
{
    return labelOfDigit(code, {"晴", "曇", "雨", "小雨", "雪", "小雪", "", "", "不明"});
}

QString goingText(QStringView code)
{
    return labelOfDigit(code, {"良", "稍重", "重", "不良", "", "", "", "", "不明"});
}

// The first race that the script does not mention ends the day.
void readRaces(const QString& script, qsizetype from, int dayIndex, clsKaisaibiInfo& day)
{
    for (int race = 1; race <= racesPerDay; ++race) {
        const auto entry = findText(script, u"jg[%1][%2]"_s.arg(dayIndex).arg(race - 1), from);
        if (!entry)
            return;
        day.Add_Race(quotedText(script, entry->position), race);
    }
}

} // namespace

Members clsRaceInfo::members()
{
    return {
        property("JGData", &Self::JGData),
        method("setJGData", &Self::setJGData, {"strJG"}),
        get("Torikeshi", &Self::Torikeshi),
        get("HorseTorikeshi", &Self::HorseTorikeshi, {"lngHorseNo"}),
        get("RaceSale", &Self::RaceSale),
        get("RaceSaleText", &Self::RaceSaleText),
        get("DeadlineTime", &Self::DeadlineTime),
        get("Tousuu", &Self::Tousuu),
        property("RaceNo", &Self::RaceNo),
    };
}

bool clsRaceInfo::setJGData(const QString& code)
{
    if (code == QString(raceCodeLength, u'0'))
        return false;

    JGData = code;
    DeadlineTime = code.left(4);
    Tousuu = toLong(code.mid(4, 2));
    RaceSale = saleState(code.mid(6, 1));

    // The code ends in a hexadecimal digit for every two horses.
    constexpr qsizetype firstHorseDigit = 17;
    for (std::size_t pair = 0; pair < m_horses.size() / 2; ++pair) {
        const int digit = fromHex(code.mid(firstHorseDigit + pair, 1));
        m_horses[2 * pair] = horseState(digit >> 2);
        m_horses[2 * pair + 1] = horseState(digit & 3);
    }
    return true;
}

bool clsRaceInfo::Torikeshi() const
{
    return std::ranges::count(m_horses, shTorikeshi) > 0;
}

TorikeshiInfo clsRaceInfo::HorseTorikeshi(std::int32_t horse) const
{
    return horse >= 1 && horse <= std::ssize(m_horses) ? m_horses[horse - 1] : shNothing;
}

QString clsRaceInfo::RaceSaleText() const
{
    constexpr const char* texts[] = {"発売", "締切", "中止"};
    return RaceSale == rsAnother ? QString() : texts[RaceSale];
}

Members clsKaisaibiInfo::members()
{
    const auto item = [](Self& self, const Variant& index) { return self.col->find<clsRaceInfo>(index); };
    return {
        get("KaisaiCD", &Self::KaisaiCD),
        get("JouCD", &Self::JouCD),
        get("WeekCD", &Self::WeekCD),
        get("KaisaiKai", &Self::KaisaiKai),
        get("KaisaiNichi", &Self::KaisaiNichi),
        get("TenkouCD", &Self::TenkouCD),
        get("TurfSCD", &Self::TurfSCD),
        get("DartSCD", &Self::DartSCD),
        get("MgData", &Self::MgData),
        property("Time", &Self::Time),
        method("setMgData", &Self::setMgData, {"strMg"}),
        method("Add_Race", &Self::Add_Race, {byValue("strJG"), byValue("lngRaceNo")}),
        get("Item", item, {"vntIndexKey"}),
        get("Count", [](Self& self) { return self.col->Count(); }),
        get("col", &Self::col),
        get("Tenkou", [](Self& self) { return weatherText(self.TenkouCD); }),
        get("TurfS", [](Self& self) { return goingText(self.TurfSCD); }),
        get("DartS", [](Self& self) { return goingText(self.DartSCD); }),
        get("JouMei", [](Self& self) { return courseName(self.JouCD); }),
        get("Youbi", [](Self& self) { return weekdayName(self.WeekCD); }),
    };
}

bool clsKaisaibiInfo::setMgData(const QString& code)
{
    MgData = code;
    KaisaiCD = code.mid(0, 1);
    JouCD = formatNumber(fromHex(code.mid(1, 1)), u"00");
    WeekCD = code.mid(2, 1);
    KaisaiKai = toLong(code.mid(3, 2));
    KaisaiNichi = toLong(code.mid(5, 2));
    TenkouCD = code.mid(7, 1);
    TurfSCD = code.mid(8, 1);
    DartSCD = code.mid(9, 1);
    return false;
}

bool clsKaisaibiInfo::Add_Race(const QString& code, std::int32_t raceNo)
{
    const auto race = make<clsRaceInfo>();
    if (!race->setJGData(code))
        return false;
    race->RaceNo = raceNo;
    col->Add(race, formatNumber(raceNo, u"00"));
    return true;
}

bool readMeetings(const QString& script, bool withRaces, Collection& days)
{
    const auto marker = findText(script, u"Mg = new Array");
    if (!marker)
        return false;

    // The site writes each code in quotes with a comma after it and no blanks, so the pitch is fixed.
    constexpr int pitch = dayCodeLength + 3;
    const qsizetype first = locate(script, u"(", marker->position).end();
    const qsizetype close = locate(script, u")", marker->position).position;
    const int count = toLong(static_cast<double>(close - first + 1) / pitch);

    for (int index = 0; index < count; ++index) {
        const auto day = make<clsKaisaibiInfo>();
        day->setMgData(script.mid(first + pitch * index + 1, dayCodeLength));
        days.Add(day, QString::number(index));
    }
    for (int index = 0; withRaces && index < count; ++index)
        readRaces(script, close, index, *days.find<clsKaisaibiInfo>(QString::number(index)));
    return true;
}

} // namespace zq::wagerlink
