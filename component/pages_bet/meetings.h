#pragma once

#include "component/typelib/types.h"

#include <array>

// The meeting days on sale and their races, as the bet menu's script codes them.
namespace zq::wagerlink {

class clsRaceInfo : public Object {
    ZQ_AUTOMATION_CLASS(clsRaceInfo)

public:
    QString JGData;
    QString DeadlineTime;
    std::int32_t Tousuu = 0;
    RaceSaleState RaceSale = rsAnother;
    std::int32_t RaceNo = 0;

    // False for the code of zeros that stands for "no race". Fails with error 13 for a malformed one.
    bool setJGData(const QString& code);
    bool Torikeshi() const;
    TorikeshiInfo HorseTorikeshi(std::int32_t horse) const;
    QString RaceSaleText() const;

private:
    std::array<TorikeshiInfo, 18> m_horses{};
};

class clsKaisaibiInfo : public Object {
    ZQ_AUTOMATION_CLASS(clsKaisaibiInfo)

public:
    QString MgData;
    QString KaisaiCD;
    QString JouCD;
    QString WeekCD;
    std::int32_t KaisaiKai = 0;
    std::int32_t KaisaiNichi = 0;
    QString TenkouCD;
    QString TurfSCD;
    QString DartSCD;
    QString Time; // the host's to use
    const Ref<Collection> col = make<Collection>();

    // Always False, which hosts rely on. Fails with error 13 for a malformed code.
    bool setMgData(const QString& code);
    bool Add_Race(const QString& code, std::int32_t raceNo);
};

// Adds the days that a script of the bet menu lists. False if it holds no such list.
bool readMeetings(const QString& script, bool withRaces, Collection& days);

} // namespace zq::wagerlink
