/*
 * Keeps the display settings of the list in a database table: creates and fills it, reads the
 * shown and hidden items, and stores their order and widths. 表示順 does two jobs: above 0 it shows
 * an item and gives its place, and 0 hides it. subDB_Init comes first, since the other functions
 * expect the table to exist.
 */
#include "watchlist/rules/display_settings.h"

#include "platform/runtime/text.h"
#include "watchlist/rules/analysis_database.h"

namespace zq::watchlist {
namespace {

struct HitItem {
    const char* name;
    int width;
};

// Shown at first, in this order. R and IDM印 reach the columns Ｒ and ＩＤＭ印.
constexpr HitItem hitItems[] = {
    {"開催場所", 3},
    {"R", 2},
    {"馬番", 2},
    {"馬名", 13},
    {"騎手印", 2},
    {"情報印", 2},
    {"IDM印", 2},
    {"総合印", 2},
    {"激走印", 2},
    {"基準オッズ", 4},
    {"基準人気順位", 2},
    {"グループ名", 12},
    {"名称", 12},
    {"勝率", 5},
    {"連対率", 5},
    {"複勝率", 5},
    {"単回収率", 5},
    {"複回収率", 5},
    {"コメント", 10},
    {"直前オッズ指数", 4},
    {"直前パドック指数", 4},
    {"直前馬具変更情報", 2},
    {"着順", 2},
    {"単勝払戻", 5},
    {"複勝払戻", 5},
};

// Hidden at first.
constexpr const char* favouriteItems[] = {
    "総件数",
    "１着件数",
    "２着件数",
    "３着件数",
    "着外件数",
    "単平均配当",
    "単最高配当",
    "複平均配当",
    "複最高配当",
    "最高配当抜き単回収率",
    "最高配当抜き複回収率",
    "レース件数",
    "レース勝率",
    "レース連対率",
    "レース複勝率",
    "平均頭数",
    "最低勝率",
    "最低連対率",
    "最低複勝率",
    "戻り均等単回収率",
    "戻り均等最低単回収率",
    "登録日時",
};

// Turns an Error into false; exceptions of other types still pass through.
template <typename Action>
bool succeeds(Action action)
{
    try {
        action();
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace

void subDB_Init(AnalysisDatabase& database)
{
    const db::Database& file = database.direct();
    // The item name is the primary key, so inserting one that already exists fails, and that
    // failure is swallowed. A position or width that the user has stored is thus not overwritten.
    const auto addItem = [&](const char* name, int position, int width, const char* table) {
        succeeds([&] {
            file.execute("INSERT INTO 当日注目馬表示設定 VALUES (?,?,?,?)", {name, position, width, table});
        });
    };

    // One transaction, because a table left half filled would never be filled up.
    db::Transaction transaction(database.workspace());
    // Nothing has been changed yet, so giving up without the lock leaves the table as it was.
    if (!succeeds([&] { transaction.lock(file); }))
        return;
    // Opening the table serves as the test for its existence; only when that fails is it created
    // and filled.
    if (!succeeds([&] { file.openUpdatable("select * from 当日注目馬表示設定"); })) {
        succeeds([&] {
            file.execute(
                "CREATE TABLE 当日注目馬表示設定   "
                "(項目名 CHAR(50),表示順 LONG,サイズ SINGLE ,テーブル名 CHAR(20),PRIMARY KEY(項目名 ))");
        });
        // Positions start at 1, because 0 means hidden: 開催場所 gets 1 and R gets 2.
        int position = 0;
        for (const auto& [name, width] : hitItems)
            addItem(name, ++position, width, "T当日注目馬");
        for (const char* name : favouriteItems)
            addItem(name, 0, 10, "お気に入り");
    }
    // Runs for new and existing tables alike. Where the item is already present, the key rejects
    // the row and nothing changes.
    addItem("作者名", 0, 5, "お気に入り");
    succeeds([&] { transaction.commit(); });
}

// Names are trimmed wherever they are read or sought: a table that came from Access pads them with blanks.
QList<DisplayItem> shownItems(const AnalysisDatabase& database)
{
    QList<DisplayItem> items;
    db::RecordSet row = database.TBOpr("SELECT * FROM 当日注目馬表示設定 WHERE 表示順 > 0 ORDER BY 表示順");
    for (; !row.atEnd(); row.moveNext())
        items.append({trim(row.value("項目名").text()), trim(row.value("テーブル名").text()),
                      row.value("サイズ").toSingle()});
    return items;
}

QStringList shownItemNames(const AnalysisDatabase& database)
{
    return database.readTexts("SELECT Trim(項目名) FROM 当日注目馬表示設定 WHERE 表示順 > 0 ORDER BY 表示順");
}

QStringList hiddenItemNames(const AnalysisDatabase& database)
{
    // Hidden items all share the position 0, so they are sorted by name instead.
    return database.readTexts("SELECT Trim(項目名) FROM 当日注目馬表示設定 WHERE 表示順 = 0 ORDER BY 項目名");
}

void saveShownItems(AnalysisDatabase& database, const QStringList& names)
{
    db::Transaction transaction(database.workspace());
    // Hides everything first, so that items missing from the names stay hidden. The names 馬名 and R
    // then give 馬名 the position 1 and R the position 2. A name given twice ends up at its later
    // position.
    database.direct().execute("UPDATE 当日注目馬表示設定 SET 表示順=0");
    int position = 0;
    for (const QString& name : names)
        database.direct().execute("UPDATE 当日注目馬表示設定 SET 表示順=? WHERE Trim(項目名)=?",
                                  {++position, name});
    transaction.commit();
}

void saveWidth(const AnalysisDatabase& database, const QString& name, float width)
{
    // Touches the width alone; the item's position and visibility stay as they are.
    database.direct().execute("UPDATE 当日注目馬表示設定 SET サイズ=? WHERE Trim(項目名)=?", {width, name});
}

} // namespace zq::watchlist
