#pragma once

#include "family/error_log.h"
#include "platform/system/registry.h"

#include <QString>

#include <cstdint>

namespace zq {

// What QELTA.INI, Zq.INI and the registry say. The bet manager acts on the first three values; the others
// are the vocabulary that it shares with the family's other programs. A folder ends with a backslash.
struct Settings {
    QString ZqMdbPath;
    QString DBDir;           // the data folder, which holds the odds files
    std::int16_t Syurui = 0; // the kind of PAT account; 0 for none

    struct {
        QString ZqHensaD, ZqKakei, DiRuvaD, ZiZareriv;
    } programDatabases;
    struct {
        QString qelta_this, qelta_data, qelta_code, ZqKakei;
    } dataDatabases;
    struct {
        QString LzhDir, UserID, Passwd;
    } main;
    struct {
        QString ID, Password, InetId, PArs, clientFolder, clientProgram;
    } PAT;
    struct {
        QString AutoOdds, OddsInterval, AutoTyokuzen, TyokuzenInterval, AutoBataiju, BataijuInterval,
            AutoSeiseki, SeisekiInterval, TimePrepare, DataBackup;
        std::int32_t SEDAI = 0;
    } ZqMngr;
    std::int32_t IpatTimeout = 0;
    struct {
        bool AutoGetData = false;
        QString GetDataTime;
    } ZqKakei;
    QString ZqFavoGetAfter;
    struct {
        bool SmartPrint = false, Color = false;
        std::int32_t MarginBottom = 0, MarginLeft = 0, MarginRight = 0, MarginTop = 0;
    } print;
    struct {
        bool AutoUpdate = false;
        QString LoginID, Passwd;
    } updates;
    QString ODDS_SERVER;
};

// Also tells the log its file and limit. An error is reported and gives false; what was read before it stays.
bool GetIniFile(Settings& settings, OwErrLog& log);

// A plain text value of at most 255 bytes; anything else, and any failure, gives the empty text.
QString GetRegData(registry::Root root, const QString& key, const QString& name);

} // namespace zq
