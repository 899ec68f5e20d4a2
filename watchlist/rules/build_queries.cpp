/*
 * Composes the SQL text of one build: the deletion of the rows to replace, the choice of
 * favourites and the search for each favourite's runners. It runs nothing itself. The race key,
 * scope and past day given to the constructor restrict the statements. Searches are written for
 * the current tables, and forTheDay renames these at the end if a past day is set.
 */
#include "watchlist/rules/build_queries.h"

#include "platform/runtime/text.h"
#include "watchlist/rules/conditions.h"
#include "watchlist/rules/row_contents.h"

namespace zq::watchlist {
namespace {

// The aliases are the names under which the build later looks up each value, so they must agree
// with its column list. The race key holds the course in its first two characters and the race in
// characters 7 and 8: "06241101" gives course "06" and race "01".
const QString hitColumns = u"SELECT "
                           "T番組データ.年月日 AS 年月日, "
                           "left(T番組データ.レースキー,2) AS 開催場所, "
                           "mid(T番組データ.レースキー,7,2) AS Ｒ, "
                           "T番組データ.レースキー AS レースキー, "
                           "T競走馬データ.競走成績キー AS 競走成績キー, "
                           "T競走馬データ.血統登録番号 AS 血統登録番号, "
                           "T競走馬データ.馬番 AS 馬番,"
                           "T競走馬データ.馬名 AS 馬名,"
                           "T競走馬データ.総合印 AS 総合印,"
                           "T競走馬データ.ＩＤＭ印 AS ＩＤＭ印,"
                           "T競走馬データ.情報印 AS 情報印,"
                           "T競走馬データ.騎手印 AS 騎手印,"
                           "T競走馬データ.激走印 AS 激走印,"
                           "T競走馬データ.基準オッズ AS 基準オッズ,"
                           "T競走馬データ.基準人気順位 AS 基準人気順位,"
                           "T直前情報データ.直前オッズ指数 AS 直前オッズ指数,"
                           "T直前情報データ.直前パドック指数 AS 直前パドック指数,"
                           "T直前情報データ.直前馬具変更情報 AS 直前馬具変更情報,"
                           "T成績データ.着順 AS 着順 "_s;

// Every other table, T直前情報データ too, comes in through the analysis tool's [JOIN] list.
const QString hitTables = u"((T番組データ "
                          "INNER JOIN T競走馬データ ON T番組データ.レースキー = T競走馬データ.レースキー) "
                          "LEFT JOIN T払戻情報データ ON T番組データ.レースキー = T払戻情報データ.レースキー) "
                          "LEFT JOIN T成績データ ON T競走馬データ.競走成績キー = T成績データ.競走成績キー "_s;

} // namespace

// Keeps only a reference to the analysis settings, which must therefore outlive this object; the
// scope and the race key are copied.
BuildQueries::BuildQueries(const AnalysisIni& analysis, const BuildScope& scope, const QString& raceKey,
                           std::optional<QString> pastDay)
    : m_analysis(analysis), m_scope(raceKey.isEmpty() ? scope : BuildScope{}), m_raceKey(raceKey),
      m_pastDay(std::move(pastDay))
{
}

QString BuildQueries::deletion() const
{
    // If neither a race key nor a scope field is given, the clause stays empty and the statement
    // deletes the whole list.
    Conditions conditions;
    conditions.equalIfGiven("レースキー", m_raceKey);
    // The race's hits stay when the picked day is not its day, since the search will not bring them back.
    if (!m_raceKey.isEmpty() && m_pastDay)
        conditions.equal("年月日", *m_pastDay);
    conditions.equalIfGiven("年月日", m_scope.date);
    // The list stores the course as the name that funBaName gives, so the code must be converted
    // before the comparison. The search compares the code itself.
    if (!m_scope.courseCode.isEmpty())
        conditions.equal("開催場所", funBaName(m_scope.courseCode));
    conditions.equalIfGiven("Ｒ", m_scope.race)
        .equalIfGiven("グループ名", m_scope.group)
        .equalIfGiven("名称", m_scope.name);
    // The author is matched through the names of the favourites that carry it, not through a
    // column of the list.
    if (!m_scope.author.isEmpty())
        conditions.add("名称 in (SELECT 名称 FROM お気に入り WHERE 作者名=" + db::quotedText(m_scope.author) +
                       ")");
    return "delete FROM T当日注目馬" + conditions.clause();
}

// A race key has emptied the scope, so a build for one race goes through all the favourites marked
// for display.
QString BuildQueries::favourites(bool withoutPreRaceData) const
{
    const QString table = withoutPreRaceData ? "お気に入り直前なし" : "お気に入り";
    return "select * from " + table +
           Conditions()
               .add("表示=True")
               .equalIfGiven("グループ名", m_scope.group)
               .equalIfGiven("名称", m_scope.name)
               .equalIfGiven("作者名", m_scope.author)
               .clause();
}

QString BuildQueries::hits(const QString& condition) const
{
    // Each join is applied to the result of the one before, so the order of the list decides the
    // nesting. The column list is tested along with the condition, which brings in a listed table
    // for its columns even if the condition does not name it.
    QString from = hitTables;
    for (const Join& join : m_analysis.joins)
        from = m_analysis.funJoinAdd(from, hitColumns, condition, join);

    Conditions conditions;
    conditions.equalIfGiven("T番組データ.レースキー", m_raceKey);
    // The past day takes precedence over the scope's date; only one of them ever enters the
    // clause.
    if (m_pastDay)
        conditions.equal("T番組データ.年月日", *m_pastDay);
    else
        conditions.equalIfGiven("T番組データ.年月日", m_scope.date);
    conditions.equalIfGiven("left(T番組データ.レースキー,2)", m_scope.courseCode)
        .equalIfGiven("right(T番組データ.レースキー,2)", m_scope.race);
    // Without the parentheses, an OR in the condition would escape the restrictions.
    conditions.add(conditions.isEmpty() ? condition : db::enclosedCondition(condition));
    // The finished statement is translated as a whole, so that columns, joins and conditions all
    // change to the same tables.
    return forTheDay(hitColumns + " FROM " + from + conditions.clause());
}

QString BuildQueries::forTheDay(const QString& query) const
{
    return m_pastDay ? m_analysis.funThisToData(query) : query;
}

} // namespace zq::watchlist
