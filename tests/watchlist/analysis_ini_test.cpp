/*
 * Feeds small INI texts to subIniGetAll and checks the database path, joins and name pairs it
 * returns, along with the errors it logs. The fixture's read writes the file into a temporary home
 * and logs there too, so log lines add up over the reads of one test. The translation and join
 * tests build an AnalysisIni by hand and need no files.
 */
#include "tests/watchlist/fixture.h"

#include <sys/stat.h>

namespace zq::watchlist {
namespace {

class AnalysisIniTest : public testing::Test {
protected:
    AnalysisIni read(QString lines)
    {
        home.writeText("ZiZareriv.ini", lines.replace(u'|', "\r\n"));
        log.LogFile("Zq.log");
        return subIniGetAll(home.path(), log);
    }

    test::TemporaryHome home;
    OwErrLog log;
};

TEST_F(AnalysisIniTest, FindsTheDatabase)
{
    // Order matters: DEBUG=1 and PATH count only when they come before DbName. Section and key
    // names are case-sensitive, a header may not be indented, and a value starts after the first =
    // sign, so D:\A\B=.mdb stays whole.
    const std::pair<QString, QString> cases[] = {
        {"[DB]|DbName=表.mdb", home.path() + "\\表.mdb"},
        {"[DB] comment|DbName=D:\\A\\B=.mdb", "D:\\A\\B=.mdb"},
        {"[DB]\nDbName=/data/B.mdb\n", "/data/B.mdb"},
        {"[DB]|DEBUG=1|PATH=D:\\Work|DbName=X.mdb", "D:\\Work\\X.mdb"},
        {"[DB]|DEBUG=0|PATH=D:\\Work|DbName=X.mdb", home.path() + "\\X.mdb"},
        {"[DB]|DbName=X.mdb|DEBUG=1|PATH=D:\\Work", home.path() + "\\X.mdb"},
        {"[db]|DbName=X.mdb| [DB]|DbName=X.mdb", ""},
        {"[DB]|dbname=X.mdb|[ThisMDB]|DbName=X.mdb", ""},
    };
    for (const auto& [lines, path] : cases)
        EXPECT_EQ(read(lines).strDbName, path) << lines;
    EXPECT_THAT(home.logLines(), IsEmpty());
}

TEST_F(AnalysisIniTest, ReportsABadLineAndReadsOn)
{
    // Table001=early fails with 9 because no Count has made room yet, and raising Count to 2 keeps
    // the first join. [OTHER] does not end [JOIN], so the Link001=b after it still fills that
    // join.
    const AnalysisIni ini =
        read("[JOIN]|Table001=early|Count=1|Table001= a |Count=2|Count=x|Count=40000|[OTHER]|"
             "Link001=b|Table1=X|Link003=c|Link000=c|[HENKAN]|Count=1|This01=T|Data01=D|Data-1=E");
    EXPECT_THAT(ini.joins, ElementsAre(Join{" a ", "b"}, Join{}));
    EXPECT_THAT(ini.names, ElementsAre(NamePair{"T", "D"}));
    EXPECT_THAT(home.logLines(),
                ElementsAre(Holds("subIniGetAll|ERROR|9|"), Holds("|13|"), Holds("|6|"), Holds("Table1=X"),
                            Holds("Link003"), Holds("Link000"), Holds("Data-1")));
    EXPECT_THAT(read("[JOIN]|Count=1|Link001=b|Count=-3").joins, IsEmpty());
    // The last pair is number 99, the highest that two digits can name, although Count is 32767.
    EXPECT_EQ(read("[HENKAN]|Count=32767|This99=T").names.back(), (NamePair{"T", ""}));
}

TEST_F(AnalysisIniTest, APipeInPlaceOfTheFileIsReportedAtOnce)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(home.path("ZiZareriv.ini")).constData(), 0600), 0);
    log.LogFile("Zq.log");
    EXPECT_EQ(subIniGetAll(home.path(), log).strDbName, "");
    EXPECT_THAT(home.logLines(), ElementsAre(Holds("subIniGetAll|ERROR|75|")));
}

TEST(NameTranslation, TheFirstPairWinsAndATargetNameStays)
{
    const AnalysisIni ini{.names = {{"", "x"}, {"AB", "1"}, {"ABC", "2"}, {"EF", "EFX"}, {"G", ""}}};
    // AB comes first in the list, so ABC turns into 1C and its own pair does not apply. EFX is
    // already a target name and does not become EFXX.
    EXPECT_EQ(ini.funThisToData(u"ABC EF EFX G"), "1C EFX EFX G");
    EXPECT_EQ(ini.funDataToThis(u"1 2 x"), "AB ABC x");
}

TEST(Joins, AreAddedOnceAndOnlyForTablesThatTheQueryNames)
{
    const AnalysisIni ini{.names = {{"T走", "D走"}}};
    EXPECT_EQ(ini.funJoinAdd("F", "S", "W", {"X", "JOIN X"}), "F");
    EXPECT_EQ(ini.funJoinAdd("F", "X.a", "W", {"X", "JOIN X ON D走.k"}), "(F) JOIN X ON T走.k");
    // D走 stays as the table's name before AS, but after ON it becomes T走.
    EXPECT_EQ(ini.funJoinAdd("F", "S", "前.a", {"前", "JOIN D走 AS 前 ON D走.k"}),
              "(F) JOIN D走 AS 前 ON T走.k");
    EXPECT_EQ(ini.funJoinAdd("F", "S", "前.a", {"前", "join D走 as 前 on D走.k"}),
              "(F) join D走 as 前 on T走.k");
    EXPECT_EQ(ini.funJoinAdd("(F) JOIN X", "X", "W", {"X", "JOIN X"}), "(F) JOIN X");
    EXPECT_EQ(ini.funJoinAdd("F", "S", "W", {}), "F");
}

} // namespace
} // namespace zq::watchlist
