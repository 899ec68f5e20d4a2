#include "tests/betdesk/desk_fixture.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QTest>

#include <sys/resource.h>

namespace zq::betdesk {
namespace {

class Sending : public DeskTest {
protected:
    void SetUp() override
    {
        open();
        desk->chooseRace("東京", 11);
        desk->addBets(marks(Win, Normal, {1, 3, 4}), 500);
    }

    void recall()
    {
        window->ProcView();
        desk->press("cmdRireki");
    }

    // The user is told why, nothing is written or lost, and no lock is held while the box is open.
    void expectSendToFail(
        const QString& reason, const std::function<void()>& removeObstacle = [] {},
        const std::function<void()>& placeObstacle = [] {})
    {
        const QStringList listed = desk->listedBets();
        const QStringList sentBefore = sentBets();
        boxes.shown.clear();
        boxes.answer = [&](const Message&) {
            removeObstacle();
            sql("BEGIN EXCLUSIVE; COMMIT");
            return Answer::Ok;
        };
        placeObstacle();
        desk->press("cmdBet");

        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].icon, Message::Icon::Critical);
        EXPECT_TRUE(boxes.shown[0].text.contains(reason)) << boxes.shown[0].text;
        EXPECT_TRUE(errorsLogged().back().startsWith("cmdBet_Click|"));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(desk->listedBets(), listed);
        EXPECT_EQ(sentBets(), sentBefore);
        EXPECT_THAT(sql("PRAGMA integrity_check"), ElementsAre("ok"));
    }

    void expectSendToSucceed()
    {
        const QStringList expected = sentBets() + desk->listedBets();
        desk->press("cmdBet");
        EXPECT_EQ(sentBets(), expected);
    }
};

TEST_F(Sending, TheRowsAreExactlyTheList)
{
    desk->chooseRace("京都", 11);
    desk->addBets(marks(BracketQuinella, Box, {1, sameBracket}), 12'000);
    desk->clickRow(2);
    expectSendToSucceed();

    EXPECT_THAT(sql("SELECT MODE, レースキー, 金額 FROM PAT通信tbl"),
                ElementsAre("5|05262111|500", "5|05262111|500", "5|05262111|500", "5|08263111|12000"));
    EXPECT_THAT(desk->listedBets(), IsEmpty());
    EXPECT_EQ(text("lblSum"), "");
    EXPECT_FALSE(window->isVisible());
    EXPECT_THAT(boxes.texts() + errorsLogged(), IsEmpty());
}

TEST_F(Sending, AfterMidnightTheBetsStillGoToTheDayShown)
{
    services.clock = [] { return QDateTime({2026, 5, 31}, {0, 1}); };
    expectSendToSucceed();
    EXPECT_THAT(sql("SELECT DISTINCT レースキー FROM PAT通信tbl"), ElementsAre("05262111"));
}

TEST_F(Sending, AMissingColumnOrAnUnknownRaceDoesNotStopIt)
{
    sql("ALTER TABLE PAT通信tbl DROP COLUMN 回収予測金額; DELETE FROM T番組データ");
    desk->press("cmdBet");
    EXPECT_THAT(sql("SELECT レースキー, 馬枠 FROM PAT通信tbl"), ElementsAre("NULL|01", "NULL|03", "NULL|04"));
}

TEST_F(Sending, RecallListsTheLastSendWithTheOddsOfTheRaceThatItWouldGoTo)
{
    desk->press("cmdBet");
    sql("UPDATE Tオッズ単複 SET 単勝オッズ = 3 WHERE レースキー = '05262111'");
    recall();
    recall();
    EXPECT_THAT(desk->listedBets(), ElementsAre("東京|11|単勝|01|500|3.0|2.5|1500",
                                                "東京|11|単勝|03|500||8.0|4000", "東京|11|単勝|04|500|||"));

    desk->press("cmdDelete");
    desk->press("cmdZen");
    recall();
    EXPECT_EQ(desk->listedBets().front(), "東京|11|単勝|01|500|7.5||3750");
    desk->press("cmdBet");
    EXPECT_THAT(sql("SELECT DISTINCT レースキー FROM PAT通信tbl"), ElementsAre("05262111", "05262211"));
}

TEST_F(Sending, RecallBeforeAnySendOrAfterAnEmptyOneJustClears)
{
    recall();
    EXPECT_THAT(desk->listedBets(), IsEmpty());
    desk->addBets(marks(Win, Normal, {1}), 100);
    desk->press("cmdBet");
    window->ProcView();
    desk->press("cmdBet");
    EXPECT_FALSE(window->isVisible());
    recall();
    EXPECT_THAT(desk->listedBets() + boxes.texts() + errorsLogged(), IsEmpty());
    EXPECT_EQ(sentBets().size(), 1);
}

TEST_F(Sending, ABetWhoseRaceIsNotOnOfferKeepsItWhenItsStakeChanges)
{
    desk->press("cmdDelete");
    desk->chooseRace("京都", 11);
    desk->addBets(marks(Quinella, Normal, {1, 2}), 100);
    desk->press("cmdBet");
    window->ProcView();
    desk->press("cmdZen");
    desk->chooseRace("東京", 12);
    recall();
    desk->clickRow(1);
    EXPECT_EQ(text("cmbJomei") + text("cmbRace"), "東京12");

    desk->keyAmount(900);
    desk->press("cmdOK(0)");
    EXPECT_THAT(desk->listedBets(5), ElementsAre("京都|11|馬連|01-02|900"));
}

TEST_F(Sending, ADoubleClickSendsOnceAndKeepsTheHistory)
{
    auto& button = desk->control<QAbstractButton>("cmdBet");
    desk->press("cmdBet");
    QTest::mouseClick(&button, Qt::LeftButton); // queued up behind the send

    // The window is back, with a bet that the user has not seen yet, before the second half arrives.
    sql("INSERT INTO T分析結果テーブル (レースキー, 種類, 買い目, 金額) VALUES ('05262111', '1', '9', 100)");
    tick("timBunseki");
    QTest::mouseDClick(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(sentBets().size(), 3);
    recall();
    EXPECT_EQ(desk->listedBets(), sentBets());
}

TEST_F(Sending, ARowThatIsRefusedTakesTheWholeSendBackAndLeavesTheHistory)
{
    expectSendToSucceed();
    const QStringList history = sentBets();
    window->ProcView();
    desk->addBets(marks(Place, Normal, {7, 8, 9}), 100);

    sql("CREATE TRIGGER refusal BEFORE INSERT ON PAT通信tbl WHEN NEW.馬枠 = '08' "
        "BEGIN SELECT RAISE(ABORT, 'not the eighth'); END");
    expectSendToFail("not the eighth");
    recall();
    EXPECT_EQ(desk->listedBets(), history);
}

TEST_F(Sending, AValueThatDoesNotFitItsColumnTakesTheWholeSendBack)
{
    desk->addBets(marks(Quinella, Normal, {1, 2}), 100);
    sql("ALTER TABLE PAT通信tbl DROP COLUMN 馬枠; ALTER TABLE PAT通信tbl ADD COLUMN 馬枠 CHAR(2)");
    expectSendToFail("馬枠");
}

TEST_F(Sending, AProposalWithoutAStakeHoldsTheSendUntilItHasOne)
{
    sql("INSERT INTO T分析結果テーブル (レースキー, 種類, 買い目) VALUES ('05262111', '1', '9')");
    tick("timBunseki");
    expectSendToFail("4 行目");
    desk->press("cmdOK(1)");
    expectSendToSucceed();
}

TEST_F(Sending, ALockThatAnotherProgramHoldsIsToldAndKeepsTheList)
{
    using Kind = test::ForeignLock::Kind;
    const QStringList listed = desk->listedBets();
    for (const Kind kind : {Kind::Reading, Kind::Writing, Kind::Exclusive}) {
        std::optional<test::ForeignLock> lock;
        expectSendToFail(
            "投票は１件も行われていません", [&] { lock.reset(); }, [&] { lock.emplace(databasePath, kind); });
        EXPECT_TRUE(errorsLogged().back().startsWith("cmdBet_Click|ERROR|3050|")) << errorsLogged().back();
    }
    desk->press("cmdBet");
    EXPECT_EQ(sentBets(), listed);
}

TEST_F(Sending, AFullDiskIsToldAndKeepsTheList)
{
    desk->markWholeField(Trifecta, 100);
    desk->press("cmdOK(0)");
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    const auto size = static_cast<rlim_t>(QFileInfo(databasePath).size());

    // Without room for the journal, and with room for a part of the rows.
    for (const rlim_t limit : {rlim_t{2048}, size + 100'000}) {
        const rlimit full{limit, unlimited.rlim_max};
        expectSendToFail(
            "投票は１件も行われていません", [&] { setrlimit(RLIMIT_FSIZE, &unlimited); },
            [&] { setrlimit(RLIMIT_FSIZE, &full); });
    }
    expectSendToSucceed();
}

} // namespace
} // namespace zq::betdesk
