#pragma once

#include "watchlist/rules/display_settings.h"
#include "watchlist/rules/filters.h"

namespace zq::watchlist {

// Every list begins with two columns that are not shown; the display items follow.
inline constexpr int raceKeyColumn = 0;
inline constexpr int favouriteColourColumn = 1;
inline constexpr int firstItemColumn = 2;

enum class ListOrder { ByRace, ByFavourite };

// The query of the shown list, which exports run again. Its ordering is kept apart from its text, in which
// a filter may hold any words.
struct ListQuery {
    QString unordered;

    QString text(ListOrder order = ListOrder::ByRace) const;
};

ListQuery funListSQL(const QList<DisplayItem>& items, const Filters& filters);

} // namespace zq::watchlist
