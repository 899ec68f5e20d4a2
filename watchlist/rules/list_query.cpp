/*
 * Builds the SQL of the list from the display items and the filters. funListSQL gives the select,
 * the join and the conditions, and text adds one of two orders at each use, so one query serves
 * both groupings.
 */
#include "watchlist/rules/list_query.h"

#include "watchlist/rules/conditions.h"

namespace zq::watchlist {

QString ListQuery::text(ListOrder order) const
{
    const QString race = "T当日注目馬.開催場所,T当日注目馬.Ｒ,T当日注目馬.馬番";
    const QString favourite = "T当日注目馬.グループ名,T当日注目馬.名称";
    return unordered + " order by " +
           (order == ListOrder::ByRace ? race + u',' + favourite : favourite + u',' + race);
}

ListQuery funListSQL(const QList<DisplayItem>& items, const Filters& filters)
{
    // These two must stay first and in this order, since raceKeyColumn and favouriteColourColumn
    // are fixed at 0 and 1.
    QString columns = "レースキー,色";
    for (const DisplayItem& item : items) {
        const QString name = db::quotedName(item.name);
        // The alias is the item name without its table, the name by which a line writer looks for
        // the column.
        columns += u',' + db::quotedName(item.table) + u'.' + name + " AS " + name;
    }

    static constexpr std::pair<const char*, std::optional<QString> Filters::*> filteredColumns[] = {
        {"T当日注目馬.開催場所", &Filters::courseName}, {"T当日注目馬.Ｒ", &Filters::race},
        {"T当日注目馬.グループ名", &Filters::group},    {"T当日注目馬.名称", &Filters::name},
        {"お気に入り.作者名", &Filters::author},
    };
    Conditions conditions;
    conditions.equal("T当日注目馬.年月日", filters.date);
    for (const auto& [column, filter] : filteredColumns)
        if (const auto& text = filters.*filter)
            conditions.equal(column, *text);

    // The inner join drops hits whose name has no row in お気に入り, and repeats a hit whose name
    // occurs there twice.
    return {"select " + columns +
            " from T当日注目馬 INNER JOIN お気に入り ON T当日注目馬.名称 = お気に入り.名称" +
            conditions.clause()};
}

} // namespace zq::watchlist
