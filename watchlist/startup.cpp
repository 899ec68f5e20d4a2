/*
 * Takes the program from its command line to a shown window. start reads switches and settings,
 * opens the database, builds the hits if wanted and then fills the window, each step leaning on
 * what earlier ones left in the Viewer. Main runs all this under the log's trap and hands the
 * window to its caller, or null when the start was given up.
 */
#include "watchlist/startup.h"

#include "platform/runtime/numbers.h"
#include "platform/system/application.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"
#include "watchlist/rules/viewer.h"
#include "watchlist/widgets/startup_form.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zq::watchlist {
namespace {

QString newestDate(const db::Database& database, const QString& table)
{
    // MAX over an empty table still gives one row, holding null, which ends up as an empty text
    // just like a missing row.
    const db::RecordSet row = database.openReadOnly("select MAX(年月日) AS MAXYMD from " + table);
    return row.atEnd() ? QString() : row.value("MAXYMD").textOrEmpty();
}

bool wantsBuild(Viewer& viewer)
{
    if (viewer.switches.skipBuild)
        return false;
    const db::Database& database = viewer.dbAnalyze.direct();
    // Equal newest dates mean that the hits already belong to the newest programme. Only then is
    // the user asked, because || stops at the first true side; two empty tables also compare equal
    // and lead to the question.
    return newestDate(database, "T当日注目馬") != newestDate(database, "T番組データ") ||
           viewer.boxes.show({.text = "既に当日注目馬は作成済です。再作成しますか？",
                              .buttons = Message::Buttons::YesNo,
                              .systemModal = true}) == Answer::Yes;
}

ColorSettings readColours(const db::Database& database)
{
    const db::RecordSet row = database.openReadOnly("select * from 色設定");
    const auto rate = [&](const QString& name) {
        // Column names are put together from the rate: 勝率 reads 勝率色 and 勝率値.
        return RateColour{row.value(name + "色").toLong(), row.value(name + "値").toLong()};
    };
    // The values go in by position, so their order has to follow the fields of ColorSettings.
    return {rate("回収率"), rate("勝率"), rate("連対率"), rate("複勝率")};
}

bool openAnalysisDatabase(Viewer& viewer)
{
    if (!QFileInfo(nativePath(viewer.analysis.strDbName)).isFile()) {
        viewer.boxes.show(
            {.text = "ZiZareriv.mdbが存在しないため処理を中止します。一度ＺｑＡを起動後再度行って下さい"});
        return false;
    }
    // If this fails, so does the first query, and that ends the start.
    viewer.dbAnalyze.DBOpn(viewer.analysis.strDbName, IfMissing::Create);
    subDB_Init(viewer.dbAnalyze);
    return true;
}

std::unique_ptr<frmZqWatchlist> start(Viewer& viewer, const QString& commandLine)
{
    viewer.switches = parseSwitches(commandLine);
    frmZqStartUp form(viewer.log, buildingText);
    // Sets the file and limit of the log, so it has to come before the first inform.
    GetIniFile(viewer.log);
    viewer.analysis = subIniGetAll(viewer.programFolder, viewer.log);
    viewer.log.ProgramName(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    viewer.log.inform("起動しました(Version " + programVersion() + ")", "Main");
    if (!openAnalysisDatabase(viewer))
        return nullptr;

    auto window = std::make_unique<frmZqWatchlist>(viewer);
    viewer.log.FormName(window->objectName());
    // Lasts until start returns. Being declared after window, it is destroyed first, so it still
    // finds the window alive when a later step throws.
    const frmZqWatchlist::Busy busy(*window);
    // The build comes before subHyouji, so that the list shown at the start already holds the new
    // hits.
    if (wantsBuild(viewer))
        window->build(form, {}, noHitsText);
    viewer.colours = readColours(viewer.dbAnalyze.direct());

    form.showProgress("当日注目馬一覧作成完了。表示準備中");
    window->subOptSet();
    viewer.log.inform("オプションボタン設定完了", "Main");
    window->show();
    window->subHyouji();
    viewer.log.inform("一覧表示完了", "Main");
    return window;
}

} // namespace

bool GetIniFile(OwErrLog& log)
{
    return log.trap("GetIniFile", [&] {
        const IniFile settings("QELTA.INI");
        // The last argument of each call stands in for a missing entry: Zq.log as the file and
        // 1000 as the limit.
        log.LogFile(settings.text("FILENAME", "LOGDAT", "Zq.log"));
        log.LogLimit(toLong(settings.text("FILENAME", "LOGMAX", "1000")));
    });
}

std::unique_ptr<frmZqWatchlist> Main(Viewer& viewer, const QString& commandLine)
{
    // Stays null when start throws, since the assignment is then not reached.
    std::unique_ptr<frmZqWatchlist> window;
    viewer.log.trap("Main", [&] { window = start(viewer, commandLine); });
    return window;
}

} // namespace zq::watchlist
