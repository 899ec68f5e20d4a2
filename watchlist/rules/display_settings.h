#pragma once

#include <QStringList>

// The table 当日注目馬表示設定: every item that the list can show, where it stands and how wide it is.
namespace zq::watchlist {

class AnalysisDatabase;

struct DisplayItem {
    QString name; // of the column in its table, and the list's heading
    QString table;
    float width = 0; // in the grid's unit
};

// Makes the table if it cannot be opened, and adds 作者名 to an older one. Failures are ignored.
void subDB_Init(AnalysisDatabase& database);

QList<DisplayItem> shownItems(const AnalysisDatabase& database);
// These read nothing but the names, so that an item whose row is damaged can still be hidden.
QStringList shownItemNames(const AnalysisDatabase& database);
QStringList hiddenItemNames(const AnalysisDatabase& database);

// Shows these, in this order, and hides all others. Done whole or not at all.
void saveShownItems(AnalysisDatabase& database, const QStringList& names);
void saveWidth(const AnalysisDatabase& database, const QString& name, float width);

} // namespace zq::watchlist
