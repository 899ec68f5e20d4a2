/*
 * Checks how a bet finds its race key and its odds: GetRaceKey and GetRaceDate search two
 * programme tables, and OddsLookup takes ３連単 from one text file for current and one for base odds,
 * the other bet types from database tables. The helper price() sends a bet through GetPatOdds with
 * "-" in both odds fields, so a "-" in the result means that nothing was written there. One
 * OddsLookup keeps what it has read for the length of an action, which is why some tests share one
 * and others take a new one per bet.
 */
#include "common/database_access.h"
#include "common/odds_lookup.h"
#include "common/races.h"
#include "family/text_table.h"
#include "platform/runtime/numbers.h"
#include "tests/common/fixture.h"

#include <sys/stat.h>

namespace zq::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Races : WithDatabase {
    QString keyOf(QDate date, const QString& course, int race)
    {
        return GetRaceKey(services, DBOpn(services, path), date, course, race);
    }
    std::optional<QDate> dateOf(const QString& key)
    {
        return GetRaceDate(services, DBOpn(services, path), key);
    }
};

TEST_F(Races, AreFoundInEitherProgramme)
{
    const QDate lastWeek = today.addDays(-7);
    // Last week's races go into the second programme table, so finding them shows that both tables
    // are searched.
    const auto older = demo::inventRaces(lastWeek, {"08"});
    demo::addRaces(path, older, "D番組データ");

    EXPECT_EQ(keyOf(today, "東京", 11), feature.key);
    EXPECT_EQ(keyOf(lastWeek, "京都", 1), older[0].key);
    EXPECT_EQ(keyOf(lastWeek, "東京", 1), "");
    EXPECT_EQ(dateOf(feature.key), today);
    EXPECT_EQ(dateOf(older[0].key), lastWeek);
    EXPECT_EQ(GetJomei(feature.key), "東京");

    // 31 February does not exist, so the row is found but gives no date, and nothing is logged.
    sqlite(path, "INSERT INTO T番組データ VALUES ('01261101', '20260231', 9)");
    EXPECT_EQ(dateOf("01261101"), std::nullopt);
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(Races, OutsideTextNeverFindsAnotherRace)
{
    // In 2005 a pattern without its course code would begin like the keys of 東京.
    const QDate day(2005, 5, 1);
    demo::addRaces(path, demo::inventRaces(day, {"05"}));
    // A course code that is itself a pattern, or NULL, must not widen the search to the races of
    // another course.
    sqlite(path, "INSERT INTO C場 VALUES ('0*', '謎'), (NULL, '無')");

    for (const char* course : {"大井", "無", "謎", "*", "x' OR '1'='1"})
        EXPECT_EQ(keyOf(day, course, 11), "") << course;
    for (const char* key : {"*", "05######", "' OR ''='"})
        EXPECT_EQ(dateOf(key), std::nullopt) << key;
    // Two columns for each of the three courses that have no row.
    EXPECT_EQ(reports(), QStringList(6, "TBQue|ERROR|3021"));
}

TEST_F(Races, AMissingProgrammeIsReported)
{
    // The races now lie in D番組データ, yet the missing T番組データ ends the search. GetRaceKey logs 91 on
    // top, while GetRaceDate just returns no date.
    sqlite(path, "ALTER TABLE D番組データ RENAME TO x; ALTER TABLE T番組データ RENAME TO D番組データ");
    EXPECT_EQ(keyOf(today, "東京", 11), "");
    EXPECT_EQ(dateOf(feature.key), std::nullopt);
    EXPECT_THAT(reports(), ElementsAre("TBOpn|INFO|3078", "GetRaceKey|ERROR|91", "TBOpn|INFO|3078"));
}

struct Odds : WithDatabase {
    // The drive spelling is mapped below the temporary home, where writeFiles() uses the same
    // folder as d/表.
    Odds() { services.settings.DBDir = "d:\\表\\"; }

    // "odds/base odds" of a bet that had "-" for both.
    QString price(OddsLookup& lookup, const QString& type, const QString& shown, const QString& key = {})
    {
        OwArgvBag bet{{"式別", type},      {"馬枠", shown},        {"買い目", QString(shown).remove(u'-')},
                      {"レースキー", key}, {"日付", "2026/05/03"}, {"場名", "東京"},
                      {"レース", "11"},    {"オッズ", "-"},        {"基準オッズ", "-"}};
        lookup.GetPatOdds(bet);
        // An empty key has to be filled in from date, course and race; a given key must stay as it
        // is.
        EXPECT_EQ(bet.Item(u"レースキー"), key.isEmpty() ? feature.key : key);
        return bet.Item(u"オッズ") + u'/' + bet.Item(u"基準オッズ");
    }

    QString price(const QString& type, const QString& shown, const QString& key = {})
    {
        OddsLookup lookup(services);
        return price(lookup, type, shown, key);
    }

    void writeFiles(const QString& current, const QString& base) const
    {
        home.writeText("d/表/kodds/2026/20260503/" + feature.key + ".TXT", current);
        home.writeText("d/表/kodds/2026/20260503/OV" + feature.key + ".DAT", base);
    }

    void insert(const QString& table, const QString& values) const
    {
        sqlite(path, "INSERT INTO " + table + " VALUES ('" + feature.key + "', " + values + ")");
    }
};

TEST_F(Odds, AllEightBetTypesArePriced)
{
    demo::addOddsTables(path, {races[0], feature, races[22]});
    demo::writeOddsFiles(services.settings.DBDir, {races[0], feature});

    const std::pair<QString, QString> bets[] = {
        {"単勝", "05"},      {"複勝", "05"},    {"枠連", "3-3"},        {"馬連", "03-12"},
        {"ワイド", "03-12"}, {"馬単", "12-03"}, {"３連複", "01-07-18"}, {"３連単", "18-01-07"}};
    OddsLookup lookup(services);
    for (const auto& [type, shown] : bets) {
        const demo::Odds odds = demo::inventOdds(feature, type, QString(shown).remove(u'-'));
        // Odds come in tenths: 123 gives 12.3, while 120 gives 12 for the table types and 12.0 for
        // ３連単.
        const auto text = [&, fixed = type == u"３連単"](int tenths) {
            return QString::number(tenths / 10) +
                   (fixed || tenths % 10 ? u'.' + QString::number(tenths % 10) : "");
        };
        // 枠連 gets no base odds: its field is emptied, not left at "-".
        EXPECT_EQ(price(lookup, type, shown),
                  text(odds.current) + u'/' + (type == u"枠連" ? "" : text(odds.base)))
            << type;
    }
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(Odds, WhatIsNotFoundStaysAsItWas)
{
    // Two rows for the same pair: the first, 4.5, is the one that counts.
    insert("T基準オッズ馬連", "'01', '02', 4.5");
    insert("T基準オッズ馬連", "'01', '02', 9.9");
    writeFiles("オッズ,人気,馬番\r\n5,1,010203\r\n0,2,010204\r\n100,3,010205", "馬番,オッズ\n010204,1234\n");

    EXPECT_EQ(price("馬連", "01-02"), "-/4.5");
    EXPECT_EQ(price("馬連", "01-02", "' OR ''='"), "-/-");
    EXPECT_EQ(price("枠連", "1-2"), "-/");
    // The type is written with a narrow 3 here and matches no known type, so both fields stay.
    EXPECT_EQ(price("3連単", "01-02-03"), "-/-");
    EXPECT_EQ(price("３連単", "01-02-03"), "0.5/-");
    // Current odds of 0 count as none, while the base file gives 1234 tenths, shown as 123.4.
    EXPECT_EQ(price("３連単", "01-02-04"), "-/123.4");
    EXPECT_EQ(price("３連単", "01-02-05"), "10.0/-");
    EXPECT_EQ(price("３連単", "' OR ''='"), "-/-");
    EXPECT_EQ(price("３連単", "01-02-03", races[0].key), "-/-");
    EXPECT_EQ(price("３連単", "01-02-03", "99999999"), "-/-");
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(Odds, KeyColumnsMayHoldNumbers)
{
    sqlite(path, "DROP TABLE Tオッズ馬単; CREATE TABLE Tオッズ馬単 (レースキー TEXT, 馬番1 SHORT, 馬番2 "
                 "SHORT, 馬単オッズ REAL)");
    insert("Tオッズ馬単", "1, 12, 30.5");
    // Both rows run together to 112, so each horse number must be compared in its own column,
    // where 01 has to match the number 1.
    insert("Tオッズ馬単", "11, 2, 70.5");
    EXPECT_EQ(price("馬単", "01-12"), "30.5/-");
}

TEST_F(Odds, ARaceKeyCannotLeadToAnotherFolder)
{
    sqlite(path, "INSERT INTO T番組データ VALUES ('../x', '20260503', 9)");
    writeFiles({}, {});
    // The key ../x would lead from the folder of the day to this file and show 5.5. The
    // writeFiles() call above creates that folder, so the path would resolve.
    home.writeText("d/表/kodds/2026/x.TXT", "馬番,オッズ\r\n010203,55\r\n");
    EXPECT_EQ(price("３連単", "01-02-03", "../x"), "-/-");
}

TEST_F(Odds, AnOddsFileThatIsNoFileCostsOnlyItsOwnOdds)
{
    const QString folder = home.path("d/表/kodds/2026/20260503/");
    const QString current = folder + feature.key + ".TXT";
    const QString base = folder + "OV" + feature.key + ".DAT";
    writeFiles("馬番,オッズ\r\n010203,55\r\n", "馬番,オッズ\r\n010203,66\r\n");
    QFile::remove(base);
    // Opening a pipe that has no writer can block, so it must be refused with error 75 while the
    // current odds still come through.
    ASSERT_EQ(mkfifo(QFile::encodeName(base).constData(), 0600), 0);
    EXPECT_EQ(price("３連単", "01-02-03"), "5.5/-");

    writeFiles({}, "馬番,オッズ\r\n010203,66\r\n");
    QFile::remove(current);
    // Reading /dev/zero never comes to an end, so a link to it has to be refused as well.
    ASSERT_TRUE(QFile::link("/dev/zero", current));
    EXPECT_EQ(price("３連単", "01-02-03"), "-/6.6");
    EXPECT_THAT(reports(), ElementsAre("GetPatOdds-３連単|ERROR|75", "GetPatOdds-３連単|ERROR|75"));
}

// The lookup reads a ３連単 file into numbers once, for the thousands of bets of a press. Whatever it finds
// must be what the text table's own filter and search find in the same file, bet by bet.
TEST_F(Odds, ATrifectaFileGivesWhatTheTextTablesFilterAndSearchFind)
{
    const auto searched = [&](const QString& file, const QString& shown) -> QString {
        try {
            OwTextTable table;
            table.Init();
            // The filter drops rows without positive odds before the search, so a 0 in an earlier
            // duplicate does not hide a later 7.
            table.OpenFile(file, "オッズ > 0 ");
            TextRecordSet& rows = table.Recordset();
            rows.FindFirst("馬番 = '" + QString(shown).remove(u'-') + "' ");
            return rows.atEnd() ? "-" : QString::number(toInt64(toDouble(rows.value(u"オッズ"))));
        } catch (const Error& error) {
            return "error " + QString::number(error.number());
        }
    };
    const auto found = [&](const QString& shown) -> QString {
        // The lookup logs a failure and does not throw it, so a longer log is what tells that this
        // bet failed.
        const qsizetype reported = reports().size();
        OddsLookup lookup(services);
        const SanrentanOdds odds = lookup.sanrentanOdds(feature.key, shown);
        EXPECT_EQ(odds.odds, odds.baseOdds) << shown;
        if (reports().size() > reported)
            return "error " + reports().back().section(u'|', 2);
        return odds.odds ? QString::number(*odds.odds) : "-";
    };

    // No expected odds are listed, since the text table decides them. The files vary column order,
    // duplicates, quotes, blanks, odd numbers, missing columns, surplus fields and empty content.
    const std::pair<const char*, QStringList> files[] = {
        {"馬番,オッズ\r\n010203,1234\r\n010204,5\r\n010205,100\r\n010206,0\r\n010207,\r\n",
         {"01-02-03", "01-02-04", "01-02-05", "01-02-06", "01-02-07", "01-02-08", ""}},
        {"馬番,オッズ\n010204,20\n010203,10\n010204,30\n010203,0\n010205,0\n010205,7\n",
         {"01-02-03", "01-02-04", "01-02-05"}},
        {"オッズ,人気,馬番\n\"11\",1,10203\n22,2,\"010203\"\n 33 ,3, 010204 \n44,4,01-02-05\n55,5,ab\n"
         "66,6,0102030405060708\n77,7,\n",
         {"01-02-03", "1-02-03", "01-02-04", "01-02-05", "010205", "ab", "0102030405060708", "01020304050607",
          ""}},
        {"馬番,オッズ\n010203,12.5\n010204,-5\n010205,1e2\n010206,0.04\n010207,123456789012\n",
         {"01-02-03", "01-02-04", "01-02-05", "01-02-06", "01-02-07"}},
        {"馬番,オッズ\n010203,55\n010204,abc\n", {"01-02-03", "01-02-04"}},
        {"馬番,オッズ\n010203,1e30\n010204,55\n", {"01-02-03", "01-02-04"}},
        {"組番,オッズ\n010203,55\n", {"01-02-03"}},
        {"馬番,人気\n010203,55\n", {"01-02-03"}},
        {"馬番,オッズ\n010203,55,1\n", {"01-02-03"}},
        {"馬番,オッズ\n", {"01-02-03"}},
        {"", {"01-02-03"}},
    };
    for (const auto& [text, bets] : files) {
        writeFiles(text, text);
        const QString file = home.path("d/表/kodds/2026/20260503/" + feature.key + ".TXT");
        for (const QString& shown : bets)
            EXPECT_EQ(found(shown), searched(file, shown)) << text << " " << shown;
    }
}

TEST_F(Odds, OneActionReadsOnceAndTheNextSeesChanges)
{
    insert("Tオッズ単複", "'01', 2.5, 1.1");
    insert("Tオッズ単複", "'02', 3.5, 1.2");
    writeFiles("馬番,オッズ\r\n010203,55\r\n010204,66\r\n", {});
    OddsLookup action(services);
    // These bets ask for 01 and 01-02-03. The later ones ask for 02 and 01-02-04 and still get the
    // old odds, so the first reading keeps more than the bet asked for.
    price(action, "単勝", "01");
    price(action, "３連単", "01-02-03");

    sqlite(path, "UPDATE Tオッズ単複 SET 単勝オッズ = 8");
    writeFiles("馬番,オッズ\r\n010204,77\r\n", {});
    EXPECT_EQ(price(action, "単勝", "02"), "3.5/-");
    EXPECT_EQ(price(action, "３連単", "01-02-04"), "6.6/-");
    EXPECT_EQ(price("単勝", "02"), "8/-");
    EXPECT_EQ(price("３連単", "01-02-04"), "7.7/-");
}

TEST_F(Odds, AFailureIsReportedOnceAndKeepsWhatCameBeforeIt)
{
    insert("Tオッズ馬連", "'01', '02', 4.5");
    // NULL odds raise 94 and end this bet, so the base odds of 2 do not reach it and both fields
    // stay at "-".
    insert("Tオッズ単複", "'01', NULL, 1.1");
    insert("T基準オッズ単複", "'01', 2, 3");
    sqlite(path, "DROP TABLE T基準オッズ馬連");
    writeFiles("馬番,オッズ\r\n010203,55\r\n", "組番,オッズ\r\n010203,66\r\n");

    OddsLookup action(services);
    // The second round must give the same results without adding to the log: four failing bets
    // leave five lines, as TBOpn logs the missing table too.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(price(action, "馬連", "01-02"), "4.5/-");
        EXPECT_EQ(price(action, "単勝", "01"), "-/-");
        EXPECT_EQ(price(action, "３連単", "01-02-03"), "5.5/-");
        // A date that cannot be read fails with 13 under the bare name GetPatOdds-, without the
        // bet type.
        OwArgvBag undated{{"式別", "単勝"}, {"日付", "あした"}};
        action.GetPatOdds(undated);
    }
    EXPECT_THAT(reports(),
                ElementsAre("TBOpn|INFO|3078", "GetPatOdds-馬連|ERROR|91", "GetPatOdds-単勝|ERROR|94",
                            "GetPatOdds-３連単|ERROR|13", "GetPatOdds-|ERROR|13"));
}

} // namespace
} // namespace zq::test
