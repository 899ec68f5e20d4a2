#pragma once

#include <QString>

#include <optional>

namespace zq::watchlist {

// What the list is narrowed to. A filter without a value stands on 全て.
struct Filters {
    QString date; // yyyymmdd
    std::optional<QString> courseCode;
    std::optional<QString> courseName;
    std::optional<QString> race;
    std::optional<QString> group;
    std::optional<QString> name;
    std::optional<QString> author;
};

// Between yyyy/mm/dd, as the user sees a date, and yyyymmdd, as the database holds it.
inline QString storedDate(const QString& shown)
{
    return shown.left(4) + shown.mid(5, 2) + shown.mid(8, 2);
}

inline QString shownDate(const QString& stored)
{
    return stored.left(4) + u'/' + stored.mid(4, 2) + u'/' + stored.mid(6, 2);
}

} // namespace zq::watchlist
