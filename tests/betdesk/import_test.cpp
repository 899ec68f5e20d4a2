/*
 * Tests how the window takes bet proposals from a database table into its list on each tick of
 * timBunseki. A test writes rows with propose or take, which also ticks, and then compares the
 * list, the message boxes, the log and the rows still waiting. A proposal normally leaves the
 * table whether it is listed or refused; it stays when the database fails, the row cannot be
 * deleted or a box is open. Ticks run inside the call, so results can be checked right after it.
 */
#include "tests/betdesk/desk_fixture.h"

#include <QCoreApplication>
#include <QTest>

namespace zq::betdesk {
namespace {

const char* const mixedDays = "当日分と翌日分とを同時に投票することはできません";
// Told for malformed digits and stakes too, not only for a race that is not on offer.
const char* const notOnSale = "投票データが不正です";

class Import : public DeskTest {
protected:
    // Loads without showing, so a visible window later proves that the import showed it.
    void SetUp() override { load(); }

    // Rows of race key, proposal id, kind, digits and stake.
    void propose(const QString& rows) const
    {
        sql("INSERT INTO T分析結果テーブル (レースキー, 予想ID, 種類, 買い目, 金額) VALUES " + rows);
    }

    void take(const QString& rows)
    {
        propose(rows);
        tick("timBunseki");
    }

    QStringList waiting() const { return sql("SELECT 買い目 FROM T分析結果テーブル"); }
};

TEST_F(Import, ProposalsAreListedInOrderAndShowTheWindow)
{
    tick("timBunseki");
    EXPECT_FALSE(window->isVisible());

    // The rows are inserted out of order. Race key ranks first, then proposal id, which outranks
    // the kind: 枠連 with id 1 comes before 単勝 with id 2.
    take("('08263111', 1, '7', '040506', 300), ('05262111', 2, '1', '5', 200), ('05262111', 1, '3', '36', "
         "100), "
         "('05262111', 2, '1', '6', 400)");
    // Horse 05 has odds of 12.3, so 200 forecasts 2460; horse 06 has none, and its odds and
    // forecast stay empty.
    EXPECT_THAT(desk->listedBets(), ElementsAre("東京|11|枠連|3-6|100|||", "東京|11|単勝|05|200|12.3||2460",
                                                "東京|11|単勝|06|400|||", "京都|11|３連複|04-05-06|300|||"));
    // The race chosen at the end is that of the last proposal, and the sum is 100 + 200 + 400 +
    // 300.
    EXPECT_EQ(text("cmbJomei") + text("cmbRace") + text("lblSum"), "京都11\\1,000");
    EXPECT_TRUE(window->isVisible());
    EXPECT_THAT(waiting() + boxes.texts() + errorsLogged(), IsEmpty());
}

TEST_F(Import, EachKindIsListedAsItsBetTypeInTheOrderOfItsDigitsAndPricedByThem)
{
    // The odds of 99 are decoys stored under the reverse order: 6-3 must not price 枠連 3-6, nor
    // 03-12 price 馬単 12-03, which gets 40.5 and so 600 * 40.5 = 24300.
    sql(R"(
        INSERT INTO Tオッズ単複 VALUES ('05262111', '12', 30, 4.5);
        INSERT INTO T基準オッズ単複 VALUES ('05262111', '12', 28, 4);
        INSERT INTO Tオッズ枠連 VALUES ('05262111', '6', '3', 99);
        INSERT INTO Tオッズ馬連 VALUES ('05262111', '03', '12', 15.5);
        INSERT INTO Tオッズワイド VALUES ('05262111', '03', '12', 5.5);
        INSERT INTO Tオッズ馬単 VALUES ('05262111', '03', '12', 99), ('05262111', '12', '03', 40.5);
        INSERT INTO T基準オッズ馬単 VALUES ('05262111', '12', '03', 38);
    )");
    // Two equal rows are two proposals, and each is taken once.
    const QString place = "('05262111', 1, '2', '12', 200), ";
    take(place + place +
         "('05262111', 1, '3', '36', 300), ('05262111', 1, '4', '0312', 400), ('05262111', 1, '5', '0312', "
         "500), "
         "('05262111', 1, '6', '1203', 600)");
    EXPECT_THAT(desk->listedBets(),
                ElementsAre("東京|11|複勝|12|200|4.5|4.0|900", "東京|11|複勝|12|200|4.5|4.0|900",
                            "東京|11|枠連|3-6|300|||", "東京|11|馬連|03-12|400|15.5||6200",
                            "東京|11|ワイド|03-12|500|5.5||2750", "東京|11|馬単|12-03|600|40.5|38.0|24300"));
    EXPECT_THAT(waiting() + boxes.texts() + errorsLogged(), IsEmpty());
}

TEST_F(Import, AProposalNeverOverwritesTheLoadedBet)
{
    take("('05262111', 1, '1', '1', 100)");
    // With this bet loaded, the next proposal must become a second row and end the row's
    // selection, which is why cmdDeleteRow is disabled afterwards.
    desk->clickRow(1);
    take("('05262111', 1, '1', '2', 200)");
    EXPECT_THAT(desk->listedBets(5), ElementsAre("東京|11|単勝|01|100", "東京|11|単勝|02|200"));
    EXPECT_TRUE(isEnabled("fraNumber"));
    EXPECT_FALSE(isEnabled("cmdDeleteRow"));
}

TEST_F(Import, APressMadeBeforeAProposalWasListedNeitherSendsNorClearsIt)
{
    // Queues a click, lists a proposal by a direct tick and only then lets the click arrive. The
    // click holds references to this call's arguments, so processEvents has to run it before the
    // call returns.
    const auto takeBehindAPress = [&](const char* button, const QString& horse) {
        const auto click = [&] { QTest::mouseClick(&desk->control(button), Qt::LeftButton); };
        QMetaObject::invokeMethod(&*window, click, Qt::QueuedConnection);
        if (!horse.isEmpty())
            propose("('05262111', 1, '1', '" + horse + "', 100)");
        tick("timBunseki");
        QCoreApplication::processEvents();
    };
    takeBehindAPress("cmdBet", "1");
    takeBehindAPress("cmdDelete", "2");
    // The list was empty when cmdBet was queued, so there was nothing to send and nothing to tell.
    EXPECT_THAT(boxes.shown, IsEmpty());

    // These two were meant to send something.
    takeBehindAPress("cmdBet", "3");
    // Here the proposal arrives between press and release, so the button is already down when the
    // list changes.
    QTest::mousePress(&desk->control("cmdBet"), Qt::LeftButton);
    take("('05262111', 1, '1', '4', 100)");
    QTest::mouseRelease(&desk->control("cmdBet"), Qt::LeftButton);
    EXPECT_EQ(boxes.texts().filter("投票は１件も行われていません").size(), 2);
    EXPECT_THAT(sentBets(), IsEmpty());

    // An empty horse adds no proposal, so this click counts. Four sent bets also prove that the
    // earlier cmdDelete cleared nothing.
    takeBehindAPress("cmdBet", {});
    EXPECT_EQ(sentBets().size(), 4);
}

TEST_F(Import, ARaceOnlyProposalChoosesItsRaceIfThatIsOnOffer)
{
    // Kind 0 carries no bet. The unknown race has the higher key and so comes last, yet it must
    // leave 京都 11 chosen.
    take("('08263111', 1, '0', NULL, NULL), ('09263102', 1, '0', NULL, NULL)");
    EXPECT_EQ(text("cmbJomei") + text("cmbRace"), "京都11");
    EXPECT_THAT(desk->listedBets() + waiting() + errorsLogged(), IsEmpty());
    EXPECT_TRUE(window->isVisible());

    take("('05262102', 1, '0', NULL, NULL)");
    EXPECT_EQ(text("cmbJomei") + text("cmbRace"), "東京2");
}

TEST_F(Import, AnEmptyListFollowsTheProposalsDayAndAFilledOneRefusesAllTheRest)
{
    take("('05262212', 1, '1', '1', 100)");
    // The proposal is for the next day, so the window changes day and its button now offers the
    // way back to the current one.
    EXPECT_EQ(text("lblDate") + text("cmdZen") + text("cmbRace"), "2026/05/31当日発売12");
    window->close();

    // Only the first row clashes with the listed day. The second would fit it but is dropped as
    // well, with one box for both.
    take("('05262111', 1, '1', '2', 100), ('05262211', 1, '1', '3', 100)");
    ASSERT_THAT(boxes.texts(), ElementsAre(mixedDays));
    EXPECT_EQ(boxes.shown[0].caption, "投票エラー");
    EXPECT_THAT(desk->listedBets(4), ElementsAre("東京|12|単勝|01"));
    EXPECT_THAT(waiting(), IsEmpty());
    EXPECT_FALSE(window->isVisible());

    window->ProcView();
    // Emptying the list frees the day again, so the next proposal can move it back.
    desk->press("cmdDelete");
    take("('05262111', 1, '1', '2', 100)");
    EXPECT_EQ(text("lblDate") + text("cmdZen"), "2026/05/30前日発売");
}

TEST_F(Import, NoBadRowBlocksThoseBehindIt)
{
    // The good row has the highest race key and is therefore read after the five bad ones. Race
    // 05262311 is in the table, but its day is two days after the test clock's.
    take("(NULL, NULL, NULL, NULL, NULL), ('01269901', 1, '1', '1', 100), ('05262111', 1, '8', '010203', "
         "100), "
         "('05262111', 1, '1', 'x', 100), ('05262311', 1, '1', '3', 100), ('08263111', 1, '1', '4', 100)");
    EXPECT_THAT(desk->listedBets(4), ElementsAre("京都|11|単勝|04"));
    // Five bad rows give two boxes and three logged errors: not every refusal is both told and
    // logged.
    EXPECT_THAT(boxes.texts(), ElementsAre(notOnSale, notOnSale));
    EXPECT_EQ(errorsLogged().filter("GetBunseki|").size(), 3);
    EXPECT_THAT(waiting(), IsEmpty());
}

TEST_F(Import, AProposalThatIsNoBetOfItsKindIsToldLoggedAndConsumed)
{
    // Kind, digits and stake; race 11 of 東京 has 18 runners.
    const QStringList bad[] = {{"4", "123", "100"},    {"4", "123456", "100"}, {"1", "0", "100"},
                               {"1", "19", "100"},     {"4", "0303", "100"},   {"3", "99", "100"},
                               {"7", "010101", "100"}, {"1", "5", "-100"},     {"1", "5", "150"}};
    QStringList rows;
    // Bad rows get the odd ids 1 to 17 and good ones the even ids 2 to 18, so the import meets
    // them in turn.
    for (int horse = 1; const QStringList& proposal : bad) {
        rows.append(QString("('05262111', %1, '%2', '%3', %4)")
                        .arg(2 * horse - 1)
                        .arg(proposal[0], proposal[1], proposal[2]));
        // and a good one behind each
        rows.append(QString("('05262111', %1, '2', '%2', 100)").arg(2 * horse).arg(horse));
        ++horse;
    }
    take(rows.join(", "));

    EXPECT_THAT(desk->listedBets(5),
                ElementsAre("東京|11|複勝|01|100", "東京|11|複勝|02|100", "東京|11|複勝|03|100",
                            "東京|11|複勝|04|100", "東京|11|複勝|05|100", "東京|11|複勝|06|100",
                            "東京|11|複勝|07|100", "東京|11|複勝|08|100", "東京|11|複勝|09|100"));
    EXPECT_EQ(boxes.texts(), QStringList(std::size(bad), notOnSale));
    for (const Message& box : boxes.shown)
        EXPECT_EQ(box.caption, "投票エラー");
    const QStringList logged = errorsLogged().filter("GetBunseki|ERROR|");
    // ASSERT, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(logged.size(), std::ssize(bad));
    for (qsizetype i = 0; i < logged.size(); ++i)
        EXPECT_TRUE(
            logged[i].contains(QString("種類=%1 買い目=%2 金額=%3").arg(bad[i][0], bad[i][1], bad[i][2])))
            << logged[i];
    EXPECT_THAT(waiting(), IsEmpty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Import, WithoutASaleDayProposalsAreConsumedUnseen)
{
    sql("DELETE FROM T番組データ WHERE 年月日 = '20260530'");
    // The window from SetUp was built while the day still had races, so a new one is needed.
    load();
    take("('05262211', 1, '1', '1', 100)");
    EXPECT_THAT(desk->listedBets() + waiting(), IsEmpty());
    EXPECT_FALSE(window->isVisible());
    // The proposal is for the next day's race; this log line is the only trace it leaves.
    EXPECT_EQ(home.logLines().filter("GetBunseki|INFO").filter("05262211 01").size(), 1);
}

TEST_F(Import, AFaultOfTheDatabaseWhileTheRaceDayIsReadKeepsTheProposalForTheNextTick)
{
    // A failed lookup differs from a race that is not found: the latter is consumed, the former
    // has to wait.
    sql("ALTER TABLE T番組データ RENAME TO 退避");
    take("('05262111', 1, '1', '1', 100)");
    EXPECT_THAT(desk->listedBets(), IsEmpty());
    EXPECT_THAT(waiting(), ElementsAre("1"));
    // The table opening reports it, with the query; neither the lookup nor the import reports it again.
    EXPECT_THAT(home.logLines(),
                ElementsAre("TBOpn|INFO|3078|テーブル「T番組データ」が見つかりません。 SELECT 年月日 FROM "
                            "T番組データ WHERE レースキー = ?;"));

    sql("ALTER TABLE 退避 RENAME TO T番組データ");
    tick("timBunseki");
    EXPECT_THAT(desk->listedBets(4), ElementsAre("東京|11|単勝|01"));
    EXPECT_THAT(waiting(), IsEmpty());
}

TEST_F(Import, DebugModeNeverListsABetUnderAnotherDay)
{
    services.DebugMode = true;
    // The flag is set before the reload, so the new window is built with it.
    load();
    take("('05262111', 1, '1', '1', 100)");
    EXPECT_THAT(desk->listedBets(), IsEmpty());
    EXPECT_THAT(boxes.texts(), ElementsAre(notOnSale));
}

TEST_F(Import, AProposalThatCannotBeDeletedYetEntersTheListOnce)
{
    // The trigger makes the delete of horse 1 fail while that of horse 2 succeeds. A proposal may
    // be listed only once its row is gone, or each tick would list it again.
    sql("CREATE TRIGGER kept BEFORE DELETE ON T分析結果テーブル WHEN OLD.買い目 = '1' "
        "BEGIN SELECT RAISE(ABORT, 'kept'); END");
    take("('05262111', 1, '1', '1', 100), ('05262111', 1, '1', '2', 100)");
    window->close();
    tick("timBunseki");
    // A proposal that is still stuck must not bring the closed window back.
    EXPECT_FALSE(window->isVisible());

    sql("DROP TRIGGER kept");
    for (const auto kind : {test::ForeignLock::Kind::Reading, test::ForeignLock::Kind::Writing}) {
        // The lock lives for one pass of the loop, so it is gone before the table is read below.
        const test::ForeignLock lock(databasePath, kind);
        tick("timBunseki");
    }
    EXPECT_THAT(waiting(), ElementsAre("1"));
    tick("timBunseki");
    // The second tick would show a duplicate. Horse 02 stands first because it was listed while 01
    // was stuck.
    tick("timBunseki");
    EXPECT_THAT(desk->listedBets(4), ElementsAre("東京|11|単勝|02", "東京|11|単勝|01"));
}

TEST_F(Import, WhatTheAnalysisToolWritesWhileABoxIsOpenSurvivesTheTick)
{
    take("('05262111', 1, '1', '1', 100)");
    // Runs while the box about mixed days is open, in the middle of the import. Deleting by row
    // number alone afterwards would remove these new rows unread.
    boxes.answer = [&](const Message&) {
        // The new rows get the row numbers of the withdrawn ones.
        sql("DELETE FROM T分析結果テーブル");
        propose(
            "('05262111', 2, '1', '7', 100), ('05262111', 2, '1', '8', 100), ('05262111', 2, '1', '9', 100)");
        return Answer::Ok;
    };
    take("('05262211', 1, '1', '2', 100), ('08263111', 1, '1', '3', 100)");
    EXPECT_THAT(waiting(), ElementsAre("7", "8", "9"));
    tick("timBunseki");
    // Horse 1 from the first take plus 7, 8 and 9.
    EXPECT_EQ(desk->listedBets().size(), 4);
}

TEST_F(Import, ProposalsWaitWhileAnotherBoxIsOpen)
{
    window->ProcView();
    desk->clickNumbers(0, {1});
    // The answer runs inside the press of cmdOK(0), so this tick is nested in it and must neither
    // take the row nor touch the marked number.
    boxes.answer = [&](const Message&) {
        take("('05262111', 1, '1', '1', 100)");
        return Answer::Ok;
    };
    desk->press("cmdOK(0)");
    EXPECT_THAT(marked(0), ElementsAre(1));
    EXPECT_THAT(waiting(), ElementsAre("1"));
    tick("timBunseki");
    // The single row is the proposal; the press itself listed nothing.
    EXPECT_EQ(desk->listedBets().size(), 1);
}

} // namespace
} // namespace zq::betdesk
