/*
 * Builds a practice home in the suite's folder and gives the meetings that match it. The current
 * folder moves there before the programs are copied, because the copies go to bare file names. The
 * bet database is created before races, odds and proposals are added to it. One list of races
 * feeds that database, the odds files and the returned meetings, so all three agree.
 */
#include "demo/road/sample_home.h"

#include "demo/road/programs.h"
#include "demo/sample_analysis.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"
#include "platform/system/placement.h"

#include <QDir>
#include <QFileInfo>

namespace zq::demo {
namespace {

const QString suiteFolder = R"(c:\Zaqwell)";
const QString dataFolder = suiteFolder + R"(\Data)";
const QString betDatabase = suiteFolder + R"(\Zq.mdb)";

// Copies, because the viewer keeps its INI files beside itself.
void installPrograms()
{
    const QDir built(programFolder());
    // QFile::copy does not overwrite, so a home that already holds one of these files ends in
    // fail.
    for (const char* program : {"../bin/ZqBetdesk", "../bin/ZqWatchlist", "VoRad.exe", "DiRuva.exe"})
        if (!QFile::copy(built.filePath(program), QFileInfo(program).fileName()))
            fail(built.filePath(program) + " cannot be copied");
}

void addProposals(const Race& race)
{
    struct Proposal {
        const char* kind;
        const char* combination;
        int stake;
    };
    db::Workspace workspace;
    const db::Database database = workspace.open(betDatabase);
    // The first entry names its type so that the compiler can deduce the list; the bare braces
    // after it then follow.
    for (const auto& [kind, combination, stake] :
         {Proposal{"1", "7", 1000}, {"2", "12", 500}, {"5", "0712", 300}})
        database.execute(
            "INSERT INTO T分析結果テーブル (レースキー, 予想ID, 種類, 買い目, 金額) VALUES (?, 1, ?, ?, ?)",
            {race.key, kind, combination, stake});
}

// Both windows would open in the corner, and the bet manager's stays on top.
void placeViewerAside()
{
    constexpr Placement betdesk;
    savePlacement({"当日注目馬", "frmZqWatchlist_Settings"},
                  {.left = betdesk.width + 300, .width = 12000, .height = 9000});
}

QList<betting::Meeting> meetingsOf(const QList<Race>& races)
{
    QMap<QString, betting::Meeting> meetings;
    for (const Race& race : races) {
        const auto field = [&](int position, int length) { return race.key.mid(position, length).toInt(); };
        // The key holds course (2 digits), year (2), round, day and race (2). 05251211 gives
        // course 5, round 1, day 2 and race 11, kept at index 10. Its first six digits, 052512,
        // are shared by the races of one meeting.
        betting::Meeting& meeting = meetings[race.key.left(6)];
        meeting.course = field(0, 2);
        meeting.round = field(4, 1);
        meeting.day = field(5, 1);
        // Qt numbers Monday 1 to Sunday 7; this turns Sunday into 1, Monday into 2 and Saturday
        // into 7.
        meeting.weekday = race.date.dayOfWeek() % 7 + 1;
        meeting.races[field(6, 2) - 1].runners = race.runners;
    }
    return meetings.values();
}

} // namespace

QList<betting::Meeting> makeSampleHome(QDate today)
{
    QDir().mkpath(nativePath(dataFolder));
    changeCurrentFolder(suiteFolder);
    installPrograms();
    IniFile("QELTA.INI").write("main", "DBDir", dataFolder);
    placeViewerAside();

    const QList<Race> todays = inventRaces(today);
    const QList<Race> onSale = todays + inventRaces(today.addDays(1));
    createBetDatabase(betDatabase);
    addRaces(betDatabase, onSale);
    addOddsTables(betDatabase, onSale);
    writeOddsFiles(dataFolder, onSale);
    constexpr int mainRace = 11;
    // The list begins with the twelve races of the first course, so index 10 is its race 11.
    addProposals(todays[mainRace - 1]);

    writeAnalysisSample(nativePath(suiteFolder), suiteFolder + R"(\ZiZareriv.mdb)", todays,
                        inventRaces(today.addDays(-7)));
    return meetingsOf(onSale);
}

} // namespace zq::demo
