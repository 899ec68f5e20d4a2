/*
 * Rebuilds the list of runners that meet the stored favourites, and from it a summary with one row
 * per horse. funFavoCreate runs a Build, which deletes the old rows, writes the hits of one
 * favourite after another and then the summary, all in one transaction. Each favourite has its own
 * savepoint, so a failed search costs only that favourite's hits. Other errors end the build and
 * come back as the result's failure. The summary must follow the hits, because it reads them back
 * from the table.
 */
#include "watchlist/rules/favourites_build.h"

#include "platform/database/savepoint.h"
#include "watchlist/rules/row_contents.h"
#include "watchlist/rules/viewer.h"

#include <QHash>

#include <algorithm>

namespace zq::watchlist {
namespace {

constexpr const char* procedure = "funFavoCreate";
constexpr qsizetype longestNameList = 255;

// A column of a hit that comes from the runner's column of the same name.
struct RunnerColumn {
    // The same name serves for reading the search result and for writing the list. Without a
    // decoder the value is copied as it is.
    const char* name;
    QString (*decode)(QStringView code) = nullptr;
};

// A name added here must also be an alias in the search's column list and a column of T当日注目馬.
constexpr RunnerColumn runnerColumns[] = {
    {"年月日"},
    {"開催場所", funBaName},
    {"Ｒ"},
    {"レースキー"},
    {"競走成績キー"},
    {"血統登録番号"},
    {"馬番"},
    {"馬名"},
    {"騎手印", funShirushi},
    {"情報印", funShirushi},
    {"ＩＤＭ印", funShirushi},
    {"総合印", funShirushi},
    {"激走印", funGekisou},
    {"基準オッズ"},
    {"基準人気順位"},
    {"直前オッズ指数"},
    {"直前パドック指数"},
    {"直前馬具変更情報"},
    {"着順"},
};

// These come from the favourite's own row and are therefore the same in all of its hits.
constexpr const char* favouriteColumns[] = {"グループ名", "名称",     "総件数",   "１着件数",
                                            "２着件数",   "３着件数", "着外件数", "勝率",
                                            "連対率",     "複勝率",   "単回収率", "複回収率"};

// These would fail any favourite alike, and passing them over would commit a list with holes.
bool isFaultOfTheDatabase(const Error& error)
{
    constexpr int numbers[] = {errors::OutOfMemory,   errors::DiskFull,       errors::DiskFailure,
                               errors::DatabaseInUse, errors::DatabaseLocked, errors::UnrecognisedDatabase};
    return std::ranges::count(numbers, error.number()) > 0;
}

// A search that fails on a later row: the favourite loses the hits it has written and the build goes on.
struct SearchFailure {
    Error error;
};

// Wraps only the steps that read from a search. Errors from writing hits or reading payouts stay
// plain Errors, which writeHits does not catch, so they end the build.
template <typename Step>
auto searching(Step step)
{
    try {
        return step();
    } catch (const Error& error) {
        if (isFaultOfTheDatabase(error))
            throw;
        throw SearchFailure{error};
    }
}

class Build {
public:
    // The payout lambda captures this, so a copied or moved Build would still query through the
    // object it came from.
    Build(Viewer& viewer, BuildQueries queries)
        : m_viewer(viewer), m_database(viewer.dbAnalyze), m_queries(std::move(queries)),
          m_payouts([this](const QString& query) { return m_database.TBOpr(m_queries.forTheDay(query)); })
    {
    }

    bool run(const Progress& progress)
    {
        // Opened before the deletions, so that the old list and its replacement change over in a
        // single commit.
        db::Transaction transaction(m_database.workspace());
        m_database.direct().execute(m_queries.deletion());
        // Emptied completely even for a partial build, because writeSummary computes it anew from
        // the whole list.
        m_database.direct().execute("delete from Tお気に入り該当馬");
        m_viewer.log.inform("旧データ削除完了", procedure);

        const bool found = writeHits(progress);
        m_viewer.log.inform("当日注目馬一覧作成完了", procedure);

        writeSummary();
        transaction.commit();
        m_viewer.log.inform("お気に入り該当馬作成完了", procedure);
        return found;
    }

private:
    bool writeHits(const Progress& progress)
    {
        bool found = false;
        // By its name, which reads none of the rows that a partial build leaves in place.
        db::RecordSet hits = m_database.TBOpn("T当日注目馬");
        // The switch selects the favourites table here, and in commentOf it selects the source of
        // the comment.
        db::RecordSet favourite = m_database.TBOpr(m_queries.favourites(m_viewer.switches.blnChokuNashi));
        for (; !favourite.atEnd(); favourite.moveNext()) {
            const QString name = favourite.value("名称").textOrEmpty();
            progress("当日注目馬【" + name + "】作成中");
            // Declared first, so that the search has gone before its hits are undone.
            db::Savepoint part(m_database.direct());
            try {
                db::RecordSet runners = search(favourite.value("ＷＨＥＲＥ文").textOrEmpty());
                if (!runners.atEnd()) {
                    // The flag is set only after append has returned, so a favourite whose hits
                    // are undone midway does not count as found.
                    append(hits, favourite, runners);
                    found = true;
                }
            } catch (const SearchFailure& failure) {
                // Leaving the round without keep() makes the savepoint undo the hits this
                // favourite has already written.
                reportFailedFavourite(name, failure.error);
                continue;
            }
            // Also reached when the search found no runners; there is then nothing to undo.
            part.keep();
        }
        return found;
    }

    // Row by row, as the search finds them: a build can write millions.
    db::RecordSet search(const QString& condition)
    {
        return searching([&] { return m_database.TBOpr(m_queries.hits(condition), db::Reading::Forward); });
    }

    void reportFailedFavourite(const QString& name, const Error& error)
    {
        // Keeps the error's number but replaces its description with a message naming the
        // favourite, so that the user can tell which one to remove.
        m_viewer.log.Report(
            {error.number(),
             "【" + name + "】作成中エラーにエラーがありました。このお気に入りを削除して再度実行して下さい"},
            procedure);
    }

    void append(db::RecordSet& hits, const db::RecordSet& favourite, db::RecordSet& runners)
    {
        // Field positions and the favourite's values are looked up once, before the loop, rather
        // than again for every runner.
        std::vector<std::pair<int, db::Value>> shared{{hits.fieldIndex("コメント"), commentOf(favourite)}};
        for (const char* column : favouriteColumns)
            shared.emplace_back(hits.fieldIndex(column), favourite.value(column));

        struct Copy {
            int from;
            int to;
            decltype(RunnerColumn::decode) decode;
        };
        std::vector<Copy> copies;
        for (const auto& [name, decode] : runnerColumns)
            copies.push_back({runners.fieldIndex(name), hits.fieldIndex(name), decode});

        const int raceKey = runners.fieldIndex("レースキー");
        const int horseNumber = runners.fieldIndex("馬番");
        const int winPayout = hits.fieldIndex("単勝払戻");
        const int placePayout = hits.fieldIndex("複勝払戻");
        // A forward search can fail while moving to a later row, so this step is wrapped as well.
        // The hits written up to then go with the savepoint.
        for (; !runners.atEnd(); searching([&] { runners.moveNext(); })) {
            hits.addNew();
            for (const auto& [field, value] : shared)
                hits.set(field, value);
            // A decoder receives text, with empty text standing in for Null; columns without one
            // pass the value on, Null included.
            for (const auto& [from, to, decode] : copies)
                hits.set(to, decode ? decode(runners.value(from).textOrEmpty()) : runners.value(from));
            // Looked up by race and horse number. The book's queries go through forTheDay, so a
            // past build reads past payouts.
            const Payouts paid = m_payouts.subHaraimodoshi(runners.value(raceKey).textOrEmpty(),
                                                           runners.value(horseNumber).textOrEmpty());
            hits.set(winPayout, paid.win);
            hits.set(placePayout, paid.place);
            hits.update();
        }
    }

    db::Value commentOf(const db::RecordSet& favourite) const
    {
        // In the mode without pre-race data the favourite's own comment is not used. The hit gets
        // a fixed mark if 直前省略有無 is set, and a single blank if it is Null or false.
        if (!m_viewer.switches.blnChokuNashi)
            return favourite.value("コメント");
        const db::Value omitted = favourite.value("直前省略有無");
        return !omitted.isNull() && omitted.toBool() ? "【直前省略モード】" : " ";
    }

    // Over the whole table, since a partial build leaves other hits in place.
    void writeSummary()
    {
        struct Horse {
            db::Value raceKey;
            db::Value runKey;
            int count = 0;
            QString names;
        };
        // The vector keeps the horses in the order of their first hit, and the hash maps a run key
        // to an index. Indexes stay valid when the vector grows, which pointers would not.
        std::vector<Horse> horses;
        QHash<QString, std::size_t> places;
        db::RecordSet hit =
            m_database.TBOpr("select レースキー,競走成績キー,名称 from T当日注目馬", db::Reading::Forward);
        for (; !hit.atEnd(); hit.moveNext()) {
            const QString key = hit.value(1).textOrEmpty();
            if (!places.contains(key)) {
                places[key] = horses.size();
                horses.push_back({hit.value(0), hit.value(1)});
            }
            Horse& horse = horses[places[key]];
            // The count goes on after the names stop growing, so it can exceed the number of names
            // listed. The last name may overshoot: at 250 characters, a name of ten adds 13 and
            // makes 263.
            if (horse.names.size() < longestNameList)
                horse.names += (horse.count > 0 ? ",【" : "【") + hit.value(2).textOrEmpty() + "】";
            ++horse.count;
        }

        db::RecordSet summary = m_database.TBOpn("select * from Tお気に入り該当馬");
        for (const Horse& horse : horses) {
            summary.addNew();
            summary.set("レースキー", horse.raceKey);
            summary.set("競走成績キー", horse.runKey);
            summary.set("お気に入り件数", horse.count);
            // Cuts that overshoot back to 255 characters, possibly in the middle of a name.
            summary.set("お気に入り名称", horse.names.left(longestNameList));
            summary.update();
        }
    }

    Viewer& m_viewer;
    AnalysisDatabase& m_database;
    BuildQueries m_queries;
    PayoutBook m_payouts;
};

} // namespace

BuildResult funFavoCreate(Viewer& viewer, const BuildScope& scope, const QString& listDate,
                          const Progress& progress)
{
    viewer.log.inform("当日注目馬作成開始", procedure);
    try {
        // Today's list passes no day and so searches the current tables; otherwise the list's date
        // selects the past ones.
        const auto pastDay = viewer.blnToday ? std::nullopt : std::optional(listDate);
        return {.found =
                    Build(viewer, {viewer.analysis, scope, viewer.switches.strRKey, pastDay}).run(progress)};
    } catch (...) {
        // Every exception stops here: it is logged and handed back in the result, so the caller
        // must look at failure and not wait for a throw.
        viewer.log.Report(currentError(), procedure);
        return {.failure = currentError()};
    }
}

} // namespace zq::watchlist
