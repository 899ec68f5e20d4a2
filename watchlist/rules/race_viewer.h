#pragma once

#include <QString>

// The hand-over to DiRuva, the family's race viewer, which finds the race to show in its INI file.
namespace zq::watchlist {

// Fails with error 75.
void writeRaceKey(const QString& programFolder, const QString& raceKey);

// Starts the race viewer unless it runs. It is optional, so its absence is no error.
void subViewStart();

// The name without drive and folders, up to its first dot.
QString GetFileTitle(const QString& path);

} // namespace zq::watchlist
