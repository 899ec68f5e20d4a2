/*
 * Writes the analysis tool's database and INI file for the demo. The table definitions are kept as
 * lists of names and column texts, and rows are added by position, so the order of values in the
 * row builders must follow the order of columns in those lists. The database has to be created
 * before race cards or favourites are added, as each of those steps opens it anew and commits its
 * own transaction. The INI file takes its table names from the same list as the database.
 */
#include "demo/sample_analysis.h"

#include "platform/runtime/cp932.h"
#include "platform/runtime/format.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace zq::demo {
namespace {

// Numbers of payout slots per race. Both the column definitions and the rows use them, so a change
// here moves the two together.
constexpr int winSlots = 3;
constexpr int placeSlots = 5;

const QString markColumns = "騎手印 CHAR(1),情報印 CHAR(1),ＩＤＭ印 CHAR(1),総合印 CHAR(1),激走印 CHAR(1)";
const QString preRaceColumns = "直前オッズ指数 SINGLE,直前パドック指数 SINGLE,直前馬具変更情報 CHAR(1)";
const QString recordColumns = "総件数 LONG,１着件数 LONG,２着件数 LONG,３着件数 LONG,着外件数 LONG,"
                              "勝率 SINGLE,連対率 SINGLE,複勝率 SINGLE,単回収率 SINGLE,複回収率 SINGLE";

QString payoutColumns(const QString& betType, int count)
{
    QString columns;
    // The slot number is a full-width digit, which works for 1 to 9. 単勝 with 3 slots begins 単勝馬番１
    // CHAR(2),単勝払戻１ LONG. The text ends in a comma so that the primary key can follow directly.
    for (int slot = 1; slot <= count; ++slot)
        columns += QString("%1馬番%2 CHAR(2),%1払戻%2 LONG,").arg(betType, QChar(u'０' + slot));
    return columns;
}

// Each exists twice, with T and with D in front of its name.
QList<std::pair<QString, QString>> raceTables()
{
    return {
        {"番組データ",
         "レースキー CHAR(8),年月日 CHAR(8),頭数 SHORT,芝ダ CHAR(3),距離 SHORT,PRIMARY KEY(レースキー)"},
        {"競走馬データ",
         "レースキー CHAR(8),馬番 CHAR(2),競走成績キー CHAR(16),血統登録番号 CHAR(8),馬名 CHAR(18)," +
             markColumns +
             ",基準オッズ SINGLE,基準人気順位 SHORT,ＩＤＭ SINGLE,脚質 CHAR(2),前走キー CHAR(16),"
             "PRIMARY KEY(レースキー,馬番)"},
        {"直前情報データ", "競走成績キー CHAR(16)," + preRaceColumns + ",PRIMARY KEY(競走成績キー)"},
        {"成績データ", "競走成績キー CHAR(16),着順 SHORT,PRIMARY KEY(競走成績キー)"},
        {"払戻情報データ", "レースキー CHAR(8)," + payoutColumns("単勝", winSlots) +
                               payoutColumns("複勝", placeSlots) + "PRIMARY KEY(レースキー)"},
    };
}

QList<std::pair<QString, QString>> otherTables()
{
    // These fifteen columns open both favourites tables, which is why one row builder can serve
    // the two.
    const QString favourite =
        "表示 BIT,グループ名 CHAR(50),名称 CHAR(100),作者名 CHAR(50),ＷＨＥＲＥ文 TEXT," + recordColumns;
    return {
        {"お気に入り",
         favourite +
             ",コメント CHAR(255),色 LONG,単平均配当 LONG,単最高配当 LONG,複平均配当 LONG,複最高配当 LONG,"
             "最高配当抜き単回収率 SINGLE,最高配当抜き複回収率 SINGLE,レース件数 LONG,レース勝率 SINGLE,"
             "レース連対率 SINGLE,レース複勝率 SINGLE,平均頭数 SINGLE,最低勝率 SINGLE,最低連対率 SINGLE,"
             "最低複勝率 SINGLE,戻り均等単回収率 SINGLE,戻り均等最低単回収率 SINGLE,登録日時 DATETIME"},
        {"お気に入り直前なし", favourite + ",直前省略有無 BIT"},
        {"色設定", "回収率色 LONG,勝率色 LONG,連対率色 LONG,複勝率色 LONG,回収率値 LONG,勝率値 LONG,連対率値 "
                   "LONG,複勝率値 LONG"},
        {"T当日注目馬",
         "年月日 CHAR(8),開催場所 CHAR(4),Ｒ CHAR(2),レースキー CHAR(8),競走成績キー CHAR(16),"
         "血統登録番号 CHAR(8),馬番 CHAR(2),馬名 CHAR(18),グループ名 CHAR(50),名称 CHAR(100)," +
             recordColumns + ",コメント CHAR(255)," + markColumns + ",基準オッズ SINGLE,基準人気順位 SHORT," +
             preRaceColumns + ",着順 SHORT,単勝払戻 LONG,複勝払戻 LONG"},
        {"Tお気に入り該当馬",
         "レースキー CHAR(8),競走成績キー CHAR(16),お気に入り件数 SHORT,お気に入り名称 CHAR(255)"},
    };
}

db::Value textOrNull(const QString& text)
{
    // Blanks count as empty here, but any other text is stored as it is, untrimmed.
    return text.trimmed().isEmpty() ? db::Value() : text;
}

// The values fill the first columns; the rest stay Null.
void addRow(db::RecordSet& table, const db::Parameters& values)
{
    table.addNew();
    int field = 0;
    // Fields are numbered from 0 in the order of CREATE TABLE. A value left out in the middle
    // would shift all later ones into wrong columns.
    for (const db::Value& value : values)
        table.set(field++, value);
    table.update();
}

db::Parameters operator+(db::Parameters first, const db::Parameters& second)
{
    // The first list is taken by value, so the caller's row stays unchanged and can be extended
    // again in another way.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

db::Parameters payoutSlots(const RaceCard& card, int Runner::*payout, std::size_t count)
{
    db::Parameters values;
    // The member pointer chooses win or place payouts. Runners without a payout take no slot, and
    // the others fill the slots in the order of the card.
    for (const Runner& runner : card.runners)
        if (runner.*payout > 0)
            values = values + db::Parameters{formatNumber(runner.number, u"00"), runner.*payout};
    // Pads with Null, or cuts off what exceeds the slots. With 3 slots and a single winner 7
    // paying 350, the list is "07", 350 and four Nulls. Without the padding, the place payouts
    // that follow would land in win columns.
    values.resize(2 * count);
    return values;
}

db::Parameters runnerRow(const RaceCard& card, const Runner& runner)
{
    const QString number = formatNumber(runner.number, u"00");
    const QString runKey = card.race.key + number;
    // The third value is the run key, which is read back by its index when the cards are written.
    // The fourth is the key's last eight characters, as its column holds eight: 0525121107 gives
    // 25121107.
    db::Parameters row{card.race.key, number, runKey, runKey.right(8), runner.name};
    // One column per mark, so the text of marks must keep its five characters; a blank in it holds
    // the place of a Null.
    for (const QChar mark : runner.marks)
        row.push_back(textOrNull(mark));
    return row + db::Parameters{runner.odds, runner.popularity, runner.rating, runner.style,
                                textOrNull(runner.formerRun)};
}

db::Parameters favouriteRow(const Favourite& favourite)
{
    const auto share = [&](int count) {
        // A percentage of all starts, so a favourite needs at least one start.
        return 100.0F * static_cast<float>(count) / static_cast<float>(favourite.starts);
    };
    // The rates are cumulative. With 100 starts and 10 each of firsts, seconds and thirds, the
    // shares are 10, 20 and 30 percent, and 70 starts remain as unplaced.
    const int topTwo = favourite.wins + favourite.seconds;
    const int placed = topTwo + favourite.thirds;
    return {favourite.shown,
            textOrNull(favourite.group),
            favourite.name,
            textOrNull(favourite.author),
            textOrNull(favourite.condition),
            favourite.starts,
            favourite.wins,
            favourite.seconds,
            favourite.thirds,
            favourite.starts - placed,
            share(favourite.wins),
            share(topTwo),
            share(placed),
            favourite.winReturn,
            favourite.placeReturn};
}

} // namespace

void createAnalysisDatabase(const QString& path)
{
    // The folder is made first, so the path may lead to one that does not exist yet.
    QDir().mkpath(QFileInfo(nativePath(path)).path());
    db::Workspace workspace;
    const db::Database database = workspace.create(path);
    db::Transaction transaction(workspace);
    for (const char* period : {"T", "D"})
        for (const auto& [name, columns] : raceTables())
            database.execute("CREATE TABLE " + (period + name) + " (" + columns + ")");
    // These names are complete already and get no period letter.
    for (const auto& [name, columns] : otherTables())
        database.execute("CREATE TABLE " + name + " (" + columns + ")");
    db::RecordSet colours = database.openUpdatable("色設定");
    // Four colours, then four thresholds in the same order: 100 for 回収率, 20 for 勝率, 35 for 連対率 and
    // 50 for 複勝率.
    addRow(colours, {0xA8E6FF, 0xCCCCFF, 0xFFE4C8, 0xC8F0C8, 100, 20, 35, 50});
    transaction.commit();
}

void addRaceCards(const QString& path, const QList<RaceCard>& cards, Period period)
{
    db::Workspace workspace;
    const db::Database database = workspace.open(path);
    db::Transaction transaction(workspace);
    const auto table = [&](const QString& name) {
        // The period picks the whole set of five tables, so one call never mixes current and past
        // rows.
        return database.openUpdatable((period == Period::Past ? "D" : "T") + name);
    };
    db::RecordSet races = table("番組データ");
    db::RecordSet runners = table("競走馬データ");
    db::RecordSet preRace = table("直前情報データ");
    db::RecordSet results = table("成績データ");
    db::RecordSet payouts = table("払戻情報データ");

    for (const RaceCard& card : cards) {
        addRow(races, {card.race.key, card.race.date.toString(u"yyyyMMdd"), card.runners.size(), card.surface,
                       card.distance});
        for (const Runner& runner : card.runners) {
            const db::Parameters row = runnerRow(card, runner);
            // The same key links the runner to its pre-race and result rows; it is what the INI
            // file's joins compare.
            const db::Value& runKey = row[2];
            addRow(runners, row);
            addRow(preRace, {runKey, runner.oddsIndex, runner.paddockIndex, runner.gearChanged ? "1" : "0"});
            // A runner without a finish gets no result row at all, rather than one with a zero.
            if (runner.finish > 0)
                addRow(results, {runKey, runner.finish});
        }
        // The member pointer serves as the test: one finish other than 0 means that the race has
        // been run. The row then has 1 + 6 + 10 values, matching the key and the win and place
        // slots.
        if (std::ranges::any_of(card.runners, &Runner::finish))
            addRow(payouts, db::Parameters{card.race.key} + payoutSlots(card, &Runner::winPayout, winSlots) +
                                payoutSlots(card, &Runner::placePayout, placeSlots));
    }
    transaction.commit();
}

void addFavourites(const QString& path, const QList<Favourite>& favourites)
{
    db::Workspace workspace;
    const db::Database database = workspace.open(path);
    db::Transaction transaction(workspace);
    db::RecordSet all = database.openUpdatable("お気に入り");
    db::RecordSet withoutPreRaceData = database.openUpdatable("お気に入り直前なし");
    for (const Favourite& favourite : favourites) {
        const db::Parameters row = favouriteRow(favourite);
        addRow(all, row + db::Parameters{textOrNull(favourite.comment), favourite.colour});
        // Decided by the text of the condition: one that names 直前オッズ指数 stays out, while an empty
        // condition goes into both tables. The extra value fills 直前省略有無.
        if (!favourite.condition.contains("直前"))
            addRow(withoutPreRaceData, row + db::Parameters{false});
    }
    transaction.commit();
}

void writeAnalysisIni(const QString& programFolder, const QString& databasePath)
{
    QStringList lines{
        "[DB]",
        "DbName=" + databasePath,
        "[JOIN]",
        "Count=2",
        "Table001=T直前情報データ",
        "Link001=LEFT JOIN T直前情報データ ON T競走馬データ.競走成績キー = T直前情報データ.競走成績キー",
        "Table002=前走.",
        "Link002=LEFT JOIN D成績データ AS 前走 ON D競走馬データ.前走キー = 前走.競走成績キー",
        "[HENKAN]",
        "Count=" + QString::number(raceTables().size()),
    };
    int index = 0;
    for (const auto& table : raceTables()) {
        // Counts from 01, so the first pair is This01=T番組データ and Data01=D番組データ.
        const QString number = formatNumber(++index, u"00");
        lines << "This" + number + "=T" + table.first << "Data" + number + "=D" + table.first;
    }
    replaceFile(nativePath(programFolder + "/ZiZareriv.ini"), cp932::encode(lines.join("\r\n") + "\r\n"));
}

void writeAnalysisSample(const QString& programFolder, const QString& databasePath,
                         const QList<Race>& current, const QList<Race>& past)
{
    // Comes first, since the following steps open this database and expect its tables.
    createAnalysisDatabase(databasePath);
    addRaceCards(databasePath, inventCards(current, Period::Current), Period::Current);
    addRaceCards(databasePath, inventCards(past, Period::Past), Period::Past);
    addFavourites(databasePath, inventFavourites());
    writeAnalysisIni(programFolder, databasePath);
}

} // namespace zq::demo
