#pragma once

#include "platform/runtime/error.h"
#include "watchlist/rules/build_queries.h"

#include <functional>

namespace zq::watchlist {

struct Viewer;

struct BuildResult {
    bool found = false; // at least one hit was written
    std::optional<Error> failure;
};

using Progress = std::function<void(const QString& text)>;

// Replaces the hits in T当日注目馬 and their summary in Tお気に入り該当馬, in one transaction: a build that
// fails is logged and leaves both as they were. A favourite whose condition does not run is logged and
// passed over. The date of the list (yyyymmdd) is the day that is searched once blnToday is off.
BuildResult funFavoCreate(Viewer& viewer, const BuildScope& scope, const QString& listDate,
                          const Progress& progress);

} // namespace zq::watchlist
