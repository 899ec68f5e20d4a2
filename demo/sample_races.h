#pragma once

#include "platform/database/database.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <optional>

// A Zq.mdb and odds files as the family's other programs would leave them, all invented. The same arguments
// always give the same data.
namespace zq::demo {

struct Race {
    QString key;
    QDate date;
    int runners = 18;
};

// Every table that the bet manager uses, without indexes, and empty but for the ten courses of C場.
//
//   PAT通信tbl          MODE, レースキー, 場名, レース, 式別, 馬枠, 金額, 購入金額, オッズ, (基準),
//   回収予測金額 T分析結果テーブル   レースキー, 予想ID, 種類, 買い目, 金額 T番組データ, D番組データ
//   レースキー, 年月日, 頭数
db::Database createBetDatabase(const QString& path);

// Races 1 to 12 of each course (by its code). Days that are less than a month apart get different keys.
// Without a number of runners the fields vary from 8 to 18, and race 11 always has 18.
QList<Race> inventRaces(QDate date, const QStringList& courses = {"05", "08"},
                        std::optional<int> runners = std::nullopt);

// In tenths. The combination is its digits without hyphens: two for a horse, one for a bracket.
struct Odds {
    int current;
    int base;
};
Odds inventOdds(const Race& race, const QString& betType, const QString& combination);

// These open the database themselves and write in one transaction.
void addRaces(const QString& path, const QList<Race>& races, const QString& table = "T番組データ");
// The odds and base odds of the seven bet types that are kept in tables, or of the named ones among them.
void addOddsTables(const QString& path, const QList<Race>& races, const QStringList& betTypes = {});

// The two ３連単 files of each race, below the data folder (DBDir).
void writeOddsFiles(const QString& dataFolder, const QList<Race>& races);

} // namespace zq::demo
