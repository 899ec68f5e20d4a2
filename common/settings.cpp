/*
 * Fills the caller's Settings from QELTA.INI, the registry and Zq.INI, in that order, all under
 * the log's trap. The readers write straight into the one Settings object instead of returning
 * parts of it. On the way in, folders get their closing backslash and stored passwords pass
 * through Fukugou. GetRegData stands apart from the trap: it turns its own errors into an empty
 * text, so a missing registry entry does not stop the reading.
 */
#include "common/settings.h"

#include "common/passwords.h"
#include "platform/runtime/cp932.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/system/ini_file.h"

#include <QDir>

namespace zq {
namespace {

constexpr qsizetype longestRegistryText = 255;

// An empty path stays empty, because a lone backslash would mean the root of the drive. C:\DATA
// becomes C:\DATA\, and a path that already ends so is returned unchanged.
QString asFolder(const QString& path)
{
    return path.isEmpty() || path.endsWith(u'\\') ? path : path + u'\\';
}

void readPathsAndMain(Settings& settings, const IniFile& qelta)
{
    // Taken from the folder that is current at the time of the call, so whoever changes the folder
    // must do it before the settings are read.
    const QString here = QDir::currentPath() + u'\\';
    settings.ZqMdbPath = here + "Zq.mdb";
    // Filled by position. The members are all texts, so a changed order here or in the struct
    // would still compile and give the paths to the wrong names.
    settings.programDatabases = {here + "ZqHensaD.mdb", here + "ZqKakei.mdb", here + "DiRuvaD.mdb",
                                 here + "ZiZareriv.mdb"};

    settings.DBDir = asFolder(qelta.text("main", "DBDir"));
    // Without a data folder these paths keep their former values; otherwise they would become bare
    // file names, to be looked for in the current folder.
    if (const QString& data = settings.DBDir; !data.isEmpty())
        settings.dataDatabases = {data + "qelta_this.mdb", data + "qelta_data.mdb", data + "qelta_code.mdb",
                                  data + "ZqKakei.mdb"};
    settings.main.LzhDir = asFolder(qelta.text("main", "LzhDir"));
    settings.main.UserID = qelta.text("main", "UserID");
    settings.main.Passwd = Fukugou(qelta.text("main", "Passwd"));
}

void readManager(Settings& settings, const IniFile& qelta)
{
    // These fields are texts, but the entry is read as a number and written out again, so they
    // hold plain decimal digits: a fallback of 20 ends up as "20".
    const auto digits = [&](const char* key, int fallback) {
        return QString::number(qelta.number("ZqMngr", key, fallback));
    };
    settings.ZqMngr = {
        .AutoOdds = digits("AutoOdds", 0),
        .OddsInterval = digits("OddsInterval", 20),
        .AutoTyokuzen = digits("AutoTyokuzen", 0),
        .TyokuzenInterval = digits("TyokuzenInterval", 15),
        .AutoBataiju = digits("AutoBataiju", 0),
        .BataijuInterval = digits("BataijuInterval", 30),
        .AutoSeiseki = digits("AutoSeiseki", 0),
        .SeisekiInterval = digits("SeisekiInterval", 10),
        .TimePrepare = digits("TimePrepare", 0),
        .DataBackup = digits("DataBackup", 1),
        .SEDAI = qelta.number("ZqMngr", "SEDAI", 3),
    };
}

void readPatClient(Settings& settings)
{
    const QString key = R"(SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\PAT98.exe)";
    const QString folder = trim(GetRegData(registry::Root::LocalMachine, key, "Path"));
    // A path that ends with a colon, such as C:, is kept without a backslash; the others go
    // through asFolder.
    settings.PAT.clientFolder = folder.endsWith(u':') ? folder : asFolder(folder);
    // No value name is given: under App Paths, Windows keeps the program's full path in the key's
    // default value.
    settings.PAT.clientProgram = GetRegData(registry::Root::LocalMachine, key, {});
}

void readQeltaIni(Settings& settings, OwErrLog& log)
{
    const IniFile qelta("QELTA.INI");
    readPathsAndMain(settings, qelta);

    log.LogFile(qelta.text("FILENAME", "LOGDAT", "Zq.log"));
    log.LogLimit(toLong(qelta.text("FILENAME", "LOGMAX", "10000")));

    settings.PAT.ID = qelta.text("PAT", "ID");
    settings.PAT.Password = Fukugou(qelta.text("PAT", "Password"));
    readManager(settings, qelta);
    readPatClient(settings);

    // Kind 1 is turned into 2 and the others stay as they are. So a missing entry gives 2 through
    // the fallback, while a 0 stays 0, with which Main refuses to start.
    const std::int16_t kind = toInteger(qelta.number("PAT", "Syurui", 2));
    settings.Syurui = kind == 1 ? std::int16_t{2} : kind;
    settings.PAT.InetId = qelta.text("PAT", "INET-ID");
    settings.PAT.PArs = qelta.text("PAT", "P-ARS");
    settings.IpatTimeout = qelta.number("VoRad", "IpatTimeout", 10);
}

void readZqIni(Settings& settings)
{
    const IniFile zq("Zq.INI");
    // The comparison is exact: "on" or "1" counts as off, just like "OFF".
    const auto isOn = [&](const char* section, const char* key, const char* fallback) {
        return zq.text(section, key, fallback) == u"ON";
    };
    settings.ZqKakei = {isOn("ZqKakei", "AutoGetData", "ON"), zq.text("ZqKakei", "GetDataTime", "9999")};
    settings.ZqFavoGetAfter = isOn("ZoD", "ZqFavoGetAfter", "ON") ? "True" : "False";
    settings.print = {
        .SmartPrint = isOn("ZqPrintSetting", "PrintSmartPrint", "ON"),
        .Color = isOn("ZqPrintSetting", "PrintColor", "ON"),
        .MarginBottom = zq.number("ZqPrintSetting", "PrintMarginBottom", 0),
        .MarginLeft = zq.number("ZqPrintSetting", "PrintMarginLeft", 0),
        .MarginRight = zq.number("ZqPrintSetting", "PrintMarginRight", 0),
        .MarginTop = zq.number("ZqPrintSetting", "PrintMarginTop", 1400),
    };
    settings.updates.AutoUpdate = isOn("ornis-works", "AutoUpdate", "OFF");
    settings.updates.LoginID = zq.text("ornis-works", "LoginID");
    settings.updates.Passwd = Fukugou(zq.text("ornis-works", "Passwd"));
    settings.ODDS_SERVER = zq.text("Qelta", "ODDS_SERVER", "odds.example.invalid");
}

} // namespace

bool GetIniFile(Settings& settings, OwErrLog& log)
{
    return log.trap("GetIniFile", [&] {
        readQeltaIni(settings, log);
        readZqIni(settings);
    });
}

QString GetRegData(registry::Root root, const QString& key, const QString& name)
{
    try {
        const auto value = registry::read(root, key, name);
        // The limit counts bytes in code page 932, where a full-width character takes two: 127 of
        // them make 254 bytes and pass, 128 make 256 and give the empty text.
        if (!value || value->type != registry::Type::Text || cp932::width(value->data) > longestRegistryText)
            return {};
        // Registry data may include its closing null character, so the text is cut at the first
        // one.
        return value->data.section(QChar::Null, 0, 0);
    } catch (const Error&) {
        return {};
    }
}

} // namespace zq
