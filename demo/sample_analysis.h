#pragma once

#include "demo/sample_races.h"

// A ZiZareriv.mdb and ZiZareriv.ini as the analysis tool would leave them, all invented. The same arguments
// always give the same data.
namespace zq::demo {

struct Runner {
    int number = 0;
    QString name;
    QString marks = "     "; // the codes of 騎手印, 情報印, ＩＤＭ印, 総合印 and 激走印; a blank is Null
    float odds = 10;
    int popularity = 1;
    float rating = 50;      // ＩＤＭ
    QString style = "先行"; // 脚質
    float oddsIndex = 0;
    float paddockIndex = 0;
    bool gearChanged = false;
    QString formerRun; // a 競走成績キー among the past races
    int finish = 0;    // 0 until the race has been run
    int winPayout = 0;
    int placePayout = 0;
};

// A runner's 競走成績キー is the race key followed by its two-digit number.
struct RaceCard {
    Race race;
    QList<Runner> runners;
    QString surface = "芝";
    int distance = 1600;
};

struct Favourite {
    QString group;
    QString name;
    QString condition;
    QString author;
    QString comment;
    int colour = 0; // 0xBBGGRR
    int starts = 100;
    int wins = 10;
    int seconds = 10;
    int thirds = 10;
    float winReturn = 80;
    float placeReturn = 80;
    bool shown = true;
};

// The current races are in the T tables, the past ones in the D tables.
enum class Period { Current, Past };

// Every table that the viewer expects, empty but for the colours and thresholds of 色設定.
void createAnalysisDatabase(const QString& path);

// The past ones have results and payouts.
QList<RaceCard> inventCards(const QList<Race>& races, Period period);
QList<Favourite> inventFavourites();

// These open the database themselves and write in one transaction. An empty text is stored as Null.
void addRaceCards(const QString& path, const QList<RaceCard>& cards, Period period);
// Those that need no pre-race data also go into お気に入り直前なし.
void addFavourites(const QString& path, const QList<Favourite>& favourites);

// With the joins of T直前情報データ and of the former run (前走), and the names of the past tables.
void writeAnalysisIni(const QString& programFolder, const QString& databasePath);

// All of the above: enough to start the viewer that stands in the folder.
void writeAnalysisSample(const QString& programFolder, const QString& databasePath,
                         const QList<Race>& current, const QList<Race>& past);

} // namespace zq::demo
