/*
 * Times the viewer's build of its hits, the showing of a list and the exports, each beside plain
 * SQLite on the same data. Day makes the sample database in the current folder and starts the
 * viewer on it. BareSqlite opens that same file through a second connection, so each side sees
 * what the other has committed. In the build the floor checks its number of hits against the
 * viewer's, so the viewer has to go first.
 */
#include "watchlist/rules/viewer.h"
#include "bench/benchmark.h"
#include "demo/sample_analysis.h"
#include "watchlist/startup.h"
#include "watchlist/widgets/exports.h"
#include "watchlist/widgets/list_grid.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <sqlite3.h>

namespace zq::bench {
namespace {

using namespace watchlist;

const QDate raceDay(2026, 5, 30);

class BareSqlite {
public:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    explicit BareSqlite(const QString& path)
    {
        // Without SQLITE_OPEN_CREATE a missing file is not made, so the Day must come first.
        // SQLITE_OPEN_NOMUTEX drops the connection's own locking: only one thread at a time may
        // use it.
        sqlite3_open_v2(qPrintable(path), &m_file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    ~BareSqlite() { sqlite3_close(m_file); }
    Q_DISABLE_COPY_MOVE(BareSqlite)

    Statement prepare(const std::string& sql) const
    {
        sqlite3_stmt* statement = nullptr;
        const int result = sqlite3_prepare_v2(m_file, sql.c_str(), -1, &statement, nullptr);
        check(result == SQLITE_OK, sqlite3_errmsg(m_file));
        return {statement, sqlite3_finalize};
    }

    void forEachRow(const std::string& sql, const std::function<void(sqlite3_stmt*)>& take) const
    {
        for (const Statement rows = prepare(sql); sqlite3_step(rows.get()) == SQLITE_ROW;)
            take(rows.get());
    }

    void run(const Statement& statement) const
    {
        sqlite3_step(statement.get());
        // sqlite3_reset() repeats the error of a failed step, so one check is enough. It leaves
        // the bindings in place, on which insertBareHits() relies.
        const int result = sqlite3_reset(statement.get());
        check(result == SQLITE_OK, sqlite3_errmsg(m_file));
    }

    void run(const std::string& sql) const { run(prepare(sql)); }

private:
    sqlite3* m_file = nullptr;
};

std::string textAt(sqlite3_stmt* row, int column)
{
    // The value must not be NULL, since std::string cannot be made from a null pointer.
    return reinterpret_cast<const char*>(sqlite3_column_text(row, column));
}

// The viewer on 32 finished races of 18 runners, with favourites that hit about 40 runners each.
class Day {
public:
    // The viewer starts without a build when asked to skip it.
    explicit Day(int favouriteCount, const QString& commandLine = {})
        : path(QDir::current().filePath(QString("%1.mdb").arg(favouriteCount)))
    {
        const QList<demo::Favourite> models = demo::inventFavourites();
        QList<demo::Favourite> favourites;
        for (int i = 0; i < favouriteCount; ++i) {
            demo::Favourite favourite = models[i % models.size()];
            favourite.name += QString::number(i);
            // And binds tighter than Or, so the range narrows only the second half. For i = 40 the
            // rank is 1 + 40 % 18 = 5 and the range starts at 40 % 37 / 10.0 = 0.3. As 18 and 37
            // share no factor, a condition comes back only after 666 favourites.
            favourite.condition = QString("T競走馬データ.基準人気順位=%1 Or T競走馬データ.脚質='逃げ' And "
                                          "T直前情報データ.直前パドック指数 Between %2 And %2+0.35")
                                      .arg(1 + i % 18)
                                      .arg(i % 37 / 10.0);
            favourites += favourite;
        }
        const auto races = demo::inventRaces(raceDay, {"05", "08", "04"}, 18).first(32);
        demo::createAnalysisDatabase(path);
        demo::addRaceCards(path, demo::inventCards(races, demo::Period::Past), demo::Period::Current);
        demo::addFavourites(path, favourites);
        demo::writeAnalysisIni(QDir::currentPath(), path);
        window = Main(viewer, commandLine);
        check(window != nullptr, "the viewer did not start");
    }

    int hits() const
    {
        // Each row pairs a favourite with a runner, so a runner hit by three favourites counts
        // three times.
        return viewer.dbAnalyze.direct().openReadOnly("select count(*) from T当日注目馬").value(0).toLong();
    }

    double build()
    {
        return millisecondsOf(
            [&] { check(funFavoCreate(viewer, {}, {}, [](const QString&) {}).found, "no hits"); });
    }

    const QString path;
    NoMessageBoxes boxes;
    Viewer viewer{boxes, QDir::currentPath(), systemClock()};
    std::unique_ptr<frmZqWatchlist> window;
};

// The marks and courses are stored as their codes, and the payouts as 0.
void insertBareHits(const BareSqlite& file)
{
    // These column lists serve both the INSERT and the SELECTs, so values can be passed on by
    // position. Adding a column to one of them means raising the matching count below.
    const std::string runner =
        "競走成績キー,血統登録番号,馬番,馬名,総合印,ＩＤＭ印,情報印,騎手印,激走印,基準オッズ,"
        "基準人気順位,直前オッズ指数,直前パドック指数,直前馬具変更情報,着順";
    const std::string favourite =
        "グループ名,名称,総件数,１着件数,２着件数,３着件数,着外件数,勝率,連対率,複勝率,"
        "単回収率,複回収率,コメント";
    // The table name put before the runner columns qualifies only the first, 競走成績キー, which other
    // joined tables have too. The left joins keep runners without a row in those tables. The text
    // ends in WHERE, ready for a favourite's condition.
    const std::string search =
        "SELECT "
        "年月日,substr(T番組データ.レースキー,1,2),substr(T番組データ.レースキー,7,2),T番組データ.レースキー,"
        "T競走馬データ." +
        runner +
        " FROM T番組データ INNER JOIN T競走馬データ ON T番組データ.レースキー = T競走馬データ.レースキー"
        " LEFT JOIN T払戻情報データ ON T番組データ.レースキー = T払戻情報データ.レースキー"
        " LEFT JOIN T成績データ ON T競走馬データ.競走成績キー = T成績データ.競走成績キー"
        " LEFT JOIN T直前情報データ ON T競走馬データ.競走成績キー = T直前情報データ.競走成績キー WHERE ";
    constexpr int favouriteColumns = 13;
    constexpr int runnerColumns = 19;
    // 13 + 19 = 32 placeholders, each with its comma, then 0,0 for the two payouts: 34 values for
    // 34 columns.
    const auto insertion =
        file.prepare("INSERT INTO T当日注目馬 (" + favourite + ",年月日,開催場所,Ｒ,レースキー," + runner +
                     ",単勝払戻,複勝払戻) VALUES (" +
                     QByteArray("?,").repeated(favouriteColumns + runnerColumns).toStdString() + "0,0)");

    file.forEachRow("SELECT " + favourite + ",ＷＨＥＲＥ文 FROM お気に入り WHERE 表示=-1",
                    [&](sqlite3_stmt* saved) {
                        // Bound once for each favourite, parameters 1 to 13 stay in place while
                        // the inner loop fills 14 to 32 for each hit.
                        for (int i = 0; i < favouriteColumns; ++i)
                            sqlite3_bind_value(insertion.get(), 1 + i, sqlite3_column_value(saved, i));
                        file.forEachRow(search + textAt(saved, favouriteColumns), [&](sqlite3_stmt* hit) {
                            for (int i = 0; i < runnerColumns; ++i)
                                sqlite3_bind_value(insertion.get(), 1 + favouriteColumns + i,
                                                   sqlite3_column_value(hit, i));
                            file.run(insertion);
                        });
                    });
}

void buildBare(const BareSqlite& file)
{
    // Takes the write lock at once and makes the deletions and insertions a single commit.
    file.run("BEGIN IMMEDIATE");
    file.run("DELETE FROM T当日注目馬");
    file.run("DELETE FROM Tお気に入り該当馬");
    insertBareHits(file);
    // Sums up the hits just inserted, so it must come after them. A runner hit by favourites A0
    // and B1 gets a count of 2 and both names, each in its brackets and parted by a comma, cut to
    // 255 characters.
    file.run("INSERT INTO Tお気に入り該当馬 SELECT レースキー,競走成績キー,count(*),"
             "substr(group_concat('【'||名称||'】'),1,255) FROM T当日注目馬 GROUP BY 競走成績キー");
    file.run("COMMIT");
}

// The build of a day with that many favourites, beside the same build done the shortest way.
Medians viewerBuild(int favouriteCount, int rounds, Warming warming)
{
    Day day(favouriteCount, "/SKIP");
    const BareSqlite file(day.path);
    // A negative cache size counts kibibytes: 262144 of them are 256 MB.
    file.run("PRAGMA cache_size = -262144"); // as much as our transactions have
    // Set by the viewer's run and read by the floor's, which works because compare() calls ours
    // before the floor in each round and in the warming.
    int hits = -1;
    const Medians medians = compare(
        [&] {
            const double time = day.build();
            hits = day.hits();
            return time;
        },
        [&] {
            const double time = millisecondsOf([&] { buildBare(file); });
            check(day.hits() == hits, "the floor found other hits");
            return time;
        },
        rounds, warming);
    std::fprintf(stderr, "viewer.build with %d favourites: %d hits\n", favouriteCount, hits);
    return medians;
}

// A list of that many rows, shown in the window.
std::string bareQuery(const Day& day, ListOrder order)
{
    // Starts from the viewer's own list query, so that the floor reads the same list. In the file
    // the two columns have full-width names, as in insertBareHits(), so the plain spellings are
    // replaced.
    return funListSQL(shownItems(day.viewer.dbAnalyze), {.date = raceDay.toString(u"yyyyMMdd")})
        .text(order)
        .replace(".[R]", ".[Ｒ]")
        .replace(".[IDM印]", ".[ＩＤＭ印]")
        .toStdString();
}

void readEveryValue(sqlite3_stmt* row)
{
    for (int column = 0, count = sqlite3_column_count(row); column < count; ++column) {
        // Fetches each value, text as text and numbers as doubles, so that the floor pays for
        // reading and not just for stepping. NULL has nothing to fetch.
        if (const int type = sqlite3_column_type(row, column); type == SQLITE_TEXT)
            sqlite3_column_text(row, column);
        else if (type != SQLITE_NULL)
            sqlite3_column_double(row, column);
    }
}

Medians viewerList()
{
    constexpr int rows = 50'000;
    // 1300 favourites with about 40 hits each give some 52,000 rows, built at the start because
    // /SKIP is not passed. The deletion below cuts them to 50,000 if the rowids run from 1 without
    // gaps, and ours() checks the count.
    Day day(1300);
    const BareSqlite file(day.path);
    file.run("DELETE FROM T当日注目馬 WHERE rowid > " + std::to_string(rows));
    day.window->resize(1600, 900);
    QCoreApplication::processEvents();
    auto* grid = day.window->findChild<ListGrid*>();

    const auto ours = [&] {
        const double time = millisecondsOf([&] {
            day.window->subHyouji();
            QCoreApplication::processEvents();
            grid->repaint();
        });
        check(grid->model()->rowCount() == rows, "the list is not whole");
        return time;
    };

    const std::string query = bareQuery(day, ListOrder::ByRace);
    const Medians medians =
        compare(ours, [&] { return millisecondsOf([&] { file.forEachRow(query, readEveryValue); }); });
    return medians;
}

// Each export and report of a shown list of 500,000 rows, beside its own query read to the end. The line is
// that of the export that comes nearest its floor's bound.
Medians viewerExport()
{
    constexpr int rows = 500'000;
    // About 13,000 * 40 = 520,000 hits, cut to 500,000 below. The build is skipped at the start
    // and called once by hand.
    Day day(13'000, "/SKIP");
    day.build();
    const BareSqlite file(day.path);
    file.run("DELETE FROM T当日注目馬 WHERE rowid > " + std::to_string(rows));
    day.window->subOptSet();
    day.window->subHyouji();
    QCoreApplication::processEvents();
    check(day.window->findChild<ListGrid*>()->model()->rowCount() == rows, "the list is not whole");

    const ListQuery list =
        funListSQL(shownItems(day.viewer.dbAnalyze), {.date = raceDay.toString(u"yyyyMMdd")});
    const QString path = QDir::current().filePath("export.txt");
    const auto written = [&](qint64 atLeast) {
        check(QFileInfo(path).size() > atLeast, "the file is short");
    };
    struct Export {
        const char* name;
        ListOrder order;
        std::function<void()> run;
    };
    const std::vector<Export> exports{
        {"subTextOut", ListOrder::ByRace,
         [&] { writeTextFile(day.viewer.dbAnalyze, list, TextLayout::Full, path); }},
        {"subMailTextOut", ListOrder::ByRace,
         [&] { writeTextFile(day.viewer.dbAnalyze, list, TextLayout::Mail, path); }},
        {"subKanniTextOut", ListOrder::ByRace,
         [&] { writeTextFile(day.viewer.dbAnalyze, list, TextLayout::Simple, path); }},
        {"subCommentTextOut", ListOrder::ByRace,
         [&] { writeTextFile(day.viewer.dbAnalyze, list, TextLayout::Comment, path); }},
        {"subCsvOut", ListOrder::ByRace,
         [&] { writeCsvFile(day.viewer.dbAnalyze, list, raceDay.toString(u"yyyyMMdd"), path); }},
        {"subRaceCopy", ListOrder::ByRace,
         [&] {
             QGuiApplication::clipboard()->setText(reportText(day.viewer.dbAnalyze, list, Report::ByRace));
             check(QGuiApplication::clipboard()->text().size() > rows, "the report is short");
         }},
        {"subFavoCopy", ListOrder::ByFavourite,
         [&] {
             QGuiApplication::clipboard()->setText(
                 reportText(day.viewer.dbAnalyze, list, Report::ByFavourite));
             check(QGuiApplication::clipboard()->text().size() > rows, "the report is short");
         }},
    };

    // A ratio of 0 / 1 loses to any measured one, so the first export replaces it. With ratios of
    // 1.5, 2.2 and 1.9 the second is returned.
    Medians nearest{0, 1};
    for (const auto& [name, order, run] : exports) {
        // Exports to a file have names ending in Out; those ending in Copy fill the clipboard and
        // check its text themselves.
        const bool toFile = QString(name).endsWith("Out");
        const std::string query = bareQuery(day, order);
        const Medians medians = compare(
            [&, &run = run] {
                // The file exports share one path, so a leftover from an earlier run could
                // otherwise pass the size check.
                QFile::remove(path);
                const double time = millisecondsOf(run);
                if (toFile)
                    written(rows);
                return time;
            },
            [&] { return millisecondsOf([&] { file.forEachRow(query, readEveryValue); }); }, 3,
            Warming::None);
        std::fprintf(stderr, "viewer.export_500k: %s %.1f %.1f %.2f\n", name, medians.ours, medians.floor,
                     medians.ours / medians.floor);
        if (medians.ours / medians.floor > nearest.ours / nearest.floor)
            nearest = medians;
    }
    QGuiApplication::clipboard()->clear();
    return nearest;
}

} // namespace
} // namespace zq::bench

int main(int argc, char** argv)
{
    using namespace zq::bench;
    using enum Warming;
    // Rounds shrink as the work grows: 500, 5,000 and 50,000 favourites get 7, 3 and 1. With one
    // round the median is that single time, and without warming each side does the work just once.
    return run(argc, argv,
               {{"viewer.list", viewerList},
                {"viewer.build", [] { return viewerBuild(500, 7, First); }},
                {"viewer.build_x10", [] { return viewerBuild(5'000, 3, First); }},
                {"viewer.build_x100", [] { return viewerBuild(50'000, 1, None); }},
                {"viewer.export_500k", viewerExport}});
}
