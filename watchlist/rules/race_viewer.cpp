/*
 * Stores a race key in DiRuva.ini and starts DiRuva.exe when no running program bears its name;
 * the two are separate calls, so the caller decides their order.
 */
#include "watchlist/rules/race_viewer.h"

#include "platform/system/ini_file.h"
#include "platform/system/processes.h"

#include <algorithm>

namespace zq::watchlist {

void writeRaceKey(const QString& programFolder, const QString& raceKey)
{
    IniFile(programFolder + "\\DiRuva.ini").write("DiRuva", "RACE_KEY", raceKey);
}

void subViewStart()
{
    // Folders and ending are stripped first, so both a bare DiRuva.exe and one with its full path
    // count. Only these two spellings match.
    const bool runs = std::ranges::any_of(runningPrograms(), [](const QString& program) {
        const QString title = GetFileTitle(program);
        return title == u"DIRUVA" || title == u"DiRuva";
    });
    if (!runs)
        startProgram("DiRuva.exe");
}

QString GetFileTitle(const QString& path)
{
    return path.section(u'\\', -1).section(u':', -1).section(u'.', 0, 0);
}

} // namespace zq::watchlist
