/*
 * Runs the betting program against a practice server and checks that a vote whose fate is unknown
 * is not sold twice. The fixture puts one race into a fresh database and passes the server's port
 * and the account in the environment; the tests then send bets by inserting rows for the program
 * to pick up. Results are read from three places: the program's output, the votes that the site
 * recorded, and the rows left in the table.
 */
#include "demo/betting_site/site.h"
#include "demo/practice_server.h"
#include "demo/sample_races.h"
#include "tests/support/sqlite.h"
#include "tests/support/support.h"

#include <QProcess>

namespace zq::test {
namespace {

using demo::betting::Site;
using testing::ElementsAre;
using testing::HasSubstr;

class PatControl : public testing::Test {
protected:
    PatControl()
    {
        demo::createBetDatabase(database);
        demo::addRaces(database, {{"05262111", QDate(2026, 5, 30)}});

        const demo::betting::Account account;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The members are built before this body runs, so the server can already be asked for its
        // port.
        environment.insert("ZQ_PRACTICE_PORT", QString::number(server.port()));
        environment.insert("ZQ_PRACTICE_INET_ID", account.inetId);
        environment.insert("ZQ_PRACTICE_MEMBER_NO", account.memberNo);
        environment.insert("ZQ_PRACTICE_PASSWORD", account.password);
        environment.insert("ZQ_PRACTICE_P_ARS_NO", account.parsNo);
        program.setProcessEnvironment(environment);
        // Standard error goes straight through to the test's own, so outcome() reads standard
        // output alone.
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    void sendWinBet(const QString& horse) const
    {
        db::Workspace().open(database).execute("INSERT INTO PAT通信tbl (MODE, レースキー, レース, 式別, "
                                               "馬枠, 金額) VALUES (5, '05262111', '11', '単勝', ?, 300)",
                                               {horse});
    }

    // The line after the one that announces the bets.
    std::string outcome()
    {
        QByteArray line;
        // A line that contains "placing" is dropped and the wait goes on.
        EXPECT_TRUE(waitUntil(
            [&] { return program.canReadLine() && !(line = program.readLine()).contains("placing"); },
            std::chrono::minutes(1)));
        return line.toStdString();
    }

    // The first bet was left in doubt, and a second has been sent since.
    void expectOneVoteForEachAndTheFirstLeftToAPerson()
    {
        EXPECT_EQ(outcome(), "VoRad: receipt 0002: 1 bets, 300 yen\n");
        // The program is expected to end on MODE 99; without this row the wait below would run
        // out.
        db::Workspace().open(database).execute("INSERT INTO PAT通信tbl (MODE) VALUES (99)");
        ASSERT_TRUE(program.waitForFinished());
        EXPECT_EQ(program.exitCode(), 0);

        QStringList sold;
        for (const auto& vote : site.votes())
            for (const auto& bet : vote.bets)
                sold << bet.text();
        EXPECT_THAT(sold,
                    ElementsAre("東京（土） 11R 単勝 通常 3 300円", "東京（土） 11R 単勝 通常 7 300円"));
        // Only the first bet's row is left, its MODE moved from 5 to 50.
        EXPECT_THAT(sqlite(database, "SELECT MODE, 馬枠 FROM PAT通信tbl"), ElementsAre("50|03"));
    }

    const TemporaryHome home;
    const QString database = home.path("Zq.mdb");
    // The site is built on the server, so the server is declared first.
    demo::PracticeServer server;
    Site site{server};
    QProcess program;
};

TEST_F(PatControl, ADroppedVoteIsReportedAndNotRepeated)
{
    site.failNextVote(Site::Fault::DropConnection);
    sendWinBet("03");
    program.start(VORAD, {});
    EXPECT_THAT(outcome(), HasSubstr("may or may not be placed"));

    sendWinBet("07");
    expectOneVoteForEachAndTheFirstLeftToAPerson();
}

TEST_F(PatControl, KilledDuringAVoteItDoesNotRepeatItAtTheNextStart)
{
    site.failNextVote(Site::Fault::Stall);
    sendWinBet("03");
    program.start(VORAD, {});
    // Killed any earlier, the program might not have sent the vote, and nothing would be in doubt.
    ASSERT_TRUE(waitUntil([&] { return !site.votes().isEmpty(); }, std::chrono::minutes(1)));
    program.kill();
    program.waitForFinished();
    site.resume();

    sendWinBet("07");
    program.start(VORAD, {});
    expectOneVoteForEachAndTheFirstLeftToAPerson();
}

} // namespace
} // namespace zq::test
