#pragma once

#include <QList>
#include <QString>

namespace zq {
class OwErrLog;
}

namespace zq::watchlist {

// The clause that brings a table into a query which names it.
struct Join {
    QString strJoinTable;
    QString strJoinLink;

    bool operator==(const Join&) const = default;
};

// What a table is called for the current races, and what for the past ones.
struct NamePair {
    QString strHenkanThis;
    QString strHenkanData;

    bool operator==(const NamePair&) const = default;
};

// What the viewer takes from ZiZareriv.ini, the analysis tool's settings.
struct AnalysisIni {
    QString strDbName;
    QList<Join> joins;
    QList<NamePair> names;

    // The FROM clause, grown by the join if the query names its table.
    QString funJoinAdd(const QString& from, const QString& select, const QString& where,
                       const Join& join) const;
    QString funThisToData(QStringView text) const;
    QString funDataToThis(QStringView text) const;
};

// A line that makes no sense is reported and passed over; a missing file gives empty settings.
AnalysisIni subIniGetAll(const QString& programFolder, OwErrLog& log);

} // namespace zq::watchlist
