/*
 * Drives the betting window through its buttons and checks what a press of `cmdBet` leaves in the
 * database, the list, the log and the message boxes. A send turns the listed bets into rows of
 * PAT通信tbl, empties the list and hides the window; `recall` opens the window again and lists the
 * last send from the history. Two helpers carry the contract: `expectSendToSucceed` wants the list
 * appended to the earlier rows in order, and `expectSendToFail` wants one box, one log line and
 * everything else as it was. The tests for failures put an obstacle in the way, such as a lock, a
 * missing table or a full disk.
 */
#include "tests/betdesk/desk_fixture.h"

#include <QAbstractButton>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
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
        // The tests start from these three rows, so a bet they add first is row 4 in the messages.
        desk->addBets(marks(Win, Normal, {1, 3, 4}), 500);
    }

    void recall()
    {
        // A send hides the window, so it has to be shown before its buttons can be used again.
        window->ProcView();
        desk->press("cmdRireki");
    }

    // The user is told why, nothing is written or lost, and no lock is held while the box is open. The
    // failure leaves one line in the log, which begins with `logged`: the send's own, unless the routine that
    // failed has reported it already.
    void expectSendToFail(
        const QString& reason, const QString& logged = "cmdBet_Click|ERROR|",
        const std::function<void()>& removeObstacle = [] {},
        const std::function<void()>& placeObstacle = [] {})
    {
        // The state is read before the obstacle is placed, because reading the rows needs the
        // database as well.
        const QStringList listed = desk->listedBets();
        const QStringList sentBefore = sentBets();
        const qsizetype linesBefore = home.logLines().size();
        // A test may call this several times, and the count below is for this send alone.
        boxes.shown.clear();
        bool pointerWasBusy = false;
        // Runs while the box is open, which is the moment when no lock may be held.
        boxes.answer = [&](const Message&) {
            const QCursor* pointer = QGuiApplication::overrideCursor();
            pointerWasBusy = pointer && pointer->shape() == Qt::WaitCursor;
            // Must come first: with a foreign lock still in place, the exclusive transaction below
            // would fail for the wrong reason.
            removeObstacle();
            // SQLite grants this only if no other connection is reading or writing, so it shows
            // that the send had rolled back and let go before it asked the user.
            sql("BEGIN EXCLUSIVE; COMMIT");
            return Answer::Ok;
        };
        placeObstacle();
        desk->press("cmdBet");

        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].icon, Message::Icon::Critical);
        EXPECT_TRUE(boxes.shown[0].text.contains(reason)) << boxes.shown[0].text;
        const QStringList lines = home.logLines().mid(linesBefore);
        ASSERT_EQ(lines.size(), 1) << lines.join(u'\n');
        EXPECT_TRUE(lines[0].startsWith(logged)) << lines[0];
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(desk->listedBets(), listed);
        EXPECT_EQ(sentBets(), sentBefore);
        EXPECT_THAT(sql("PRAGMA integrity_check"), ElementsAre("ok"));
        // The send shows the busy pointer, but not over its box, and not once it is over.
        EXPECT_FALSE(pointerWasBusy);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }

    // Names a file as this machine spells it; the rest is Japanese.
    void expectJapaneseAlone(const QString& box) const
    {
        QString words = box;
        // The path holds Latin letters and slashes of its own, which the pattern below would take
        // for untranslated text.
        words.remove(databasePath);
        EXPECT_FALSE(words.contains(QRegularExpression("[A-Za-z/\\\\]"))) << box;
    }

    void expectSendToSucceed()
    {
        // Rows of earlier sends stay in front, and the new ones follow in the order of the list.
        const QStringList expected = sentBets() + desk->listedBets();
        desk->press("cmdBet");
        EXPECT_EQ(sentBets(), expected);
    }
};

TEST_F(Sending, TheRowsAreExactlyTheList)
{
    desk->chooseRace("京都", 11);
    // One bracket with the same-bracket mark makes a single bet, 1-1, so the list has four rows.
    desk->addBets(marks(BracketQuinella, Box, {1, sameBracket}), 12'000);
    // A selected row does not narrow the send: the whole list goes out.
    desk->clickRow(2);
    expectSendToSucceed();

    EXPECT_THAT(sql("SELECT MODE, レースキー, 金額 FROM PAT通信tbl"),
                ElementsAre("5|05262111|500", "5|05262111|500", "5|05262111|500", "5|08263111|12000"));
    EXPECT_THAT(desk->listedBets(), IsEmpty());
    EXPECT_EQ(text("lblSum"), "");
    EXPECT_FALSE(window->isVisible());
    EXPECT_THAT(boxes.texts() + errorsLogged(), IsEmpty());
}

TEST_F(Sending, EveryBetTypeFillsEachColumnOfItsRowFromItsOwnOdds)
{
    // Each price sits beside a decoy: another race, the other order of a pair, the other column of a row.
    sql(R"(
        INSERT INTO Tオッズ単複 VALUES ('05262101', '01', 2.5, 1.2);
        INSERT INTO T基準オッズ単複 VALUES ('05262101', '01', 3, 1.5), ('05262111', '02', 9, 9);
        INSERT INTO Tオッズ枠連 VALUES ('05262111', '1', '2', 99), ('05262101', '1', '2', 8.8);
        INSERT INTO Tオッズ馬連 VALUES ('05262101', '01', '02', 10.5);
        INSERT INTO T基準オッズ馬連 VALUES ('05262101', '01', '02', 11.5);
        INSERT INTO Tオッズワイド VALUES ('05262101', '01', '02', 3.5);
        INSERT INTO T基準オッズワイド VALUES ('05262101', '01', '02', 3.75);
        INSERT INTO Tオッズ馬単 VALUES ('05262101', '01', '02', 99), ('05262101', '02', '01', 20.5);
        INSERT INTO T基準オッズ馬単 VALUES ('05262101', '01', '02', 99), ('05262101', '02', '01', 21);
        INSERT INTO Tオッズ３連複 VALUES ('05262101', '01', '02', '03', 30.25);
        INSERT INTO T基準オッズ３連複 VALUES ('05262101', '01', '02', '03', 31);
    )");
    // Trifecta odds come from text files with the last digit as the decimal: 1234 is 123.4, and
    // 1300 in the OV file gives the base odds 130.0. The decoys are the same three runners in
    // another order and the same order in another race.
    home.writeText("data/kodds/2026/20260530/05262101.TXT", "馬番,オッズ\r\n010203,999\r\n030102,1234\r\n");
    home.writeText("data/kodds/2026/20260530/OV05262101.DAT", "馬番,オッズ\r\n030102,1300\r\n");
    home.writeText("data/kodds/2026/20260530/05262111.TXT", "馬番,オッズ\r\n030102,999\r\n");

    // Takes away the three bets of the set-up, so that the rows below are those of race 1 alone.
    desk->press("cmdDelete");
    desk->chooseRace("東京", 1);
    desk->addBets(marks(Win, Normal, {1}), 100);
    desk->addBets(marks(Place, Normal, {1}), 200);
    desk->addBets(marks(BracketQuinella, Normal, {1, 2}), 300);
    desk->addBets(marks(Quinella, Normal, {1, 2}), 400);
    desk->addBets(marks(Wide, Normal, {1, 2}), 500);
    desk->addBets(marks(Exacta, Normal, {2}, {1}), 600);
    desk->addBets(marks(Trio, Normal, {1, 2, 3}), 700);
    desk->addBets(marks(Trifecta, Normal, {3}, {1}, {2}), 123'400);
    // Kept for the comparison after the send, which empties the list. The odds are rounded to one
    // decimal for the row, but the payout is not computed from the rounded figure: the trio at
    // 30.25 shows 30.3 and pays 30.25 * 700 = 21175, where 30.3 would give 21210.
    const QStringList listed = desk->listedBets();
    desk->press("cmdBet");

    // What the PAT control program reads is typed as the table declares it: "1,234" in a number column
    // would be taken for 1.
    EXPECT_THAT(
        sql("SELECT typeof(MODE), MODE, レースキー, 場名, レース, 式別, 馬枠, typeof(金額), 金額, "
            "typeof(購入金額), 購入金額, オッズ, [(基準)], 回収予測金額 FROM PAT通信tbl ORDER BY rowid"),
        ElementsAre("integer|5|05262101|東京|01|単勝|01|integer|100|integer|100|2.5|3.0|250",
                    "integer|5|05262101|東京|01|複勝|01|integer|200|integer|200|1.2|1.5|240",
                    "integer|5|05262101|東京|01|枠連|1-2|integer|300|integer|300|8.8|NULL|2640",
                    "integer|5|05262101|東京|01|馬連|01-02|integer|400|integer|400|10.5|11.5|4200",
                    "integer|5|05262101|東京|01|ワイド|01-02|integer|500|integer|500|3.5|3.8|1750",
                    "integer|5|05262101|東京|01|馬単|02-01|integer|600|integer|600|20.5|21.0|12300",
                    "integer|5|05262101|東京|01|３連複|01-02-03|integer|700|integer|700|30.3|31.0|21175",
                    "integer|5|05262101|東京|01|３連単|03-01-02|integer|123400|integer|123400|123.4|130.0|"
                    "15227560"));
    EXPECT_EQ(sentBets(), listed);
    recall();
    EXPECT_EQ(desk->listedBets(), listed);
    EXPECT_THAT(boxes.texts() + errorsLogged(), IsEmpty());
}

TEST_F(Sending, AfterMidnightTheBetsStillGoToTheDayShown)
{
    // One minute past midnight, while the window still shows the day before.
    services.clock = [] { return QDateTime({2026, 5, 31}, {0, 1}); };
    expectSendToSucceed();
    EXPECT_THAT(sql("SELECT DISTINCT レースキー FROM PAT通信tbl"), ElementsAre("05262111"));
}

TEST_F(Sending, AMissingColumnDoesNotStopIt)
{
    // The row is written with the columns that are there, so an older table without this one still
    // receives its bets.
    sql("ALTER TABLE PAT通信tbl DROP COLUMN 回収予測金額");
    desk->press("cmdBet");
    EXPECT_THAT(sql("SELECT レースキー, 馬枠 FROM PAT通信tbl"),
                ElementsAre("05262111|01", "05262111|03", "05262111|04"));
}

TEST_F(Sending, EachBetGoesToItsOwnRaceOfTheCourse)
{
    // Goes back and forth between races of one course, so a race key kept from the previous bet,
    // or bets grouped by race, would show in the rows below.
    desk->chooseRace("東京", 1);
    desk->addBets(marks(Win, Normal, {2}), 100);
    desk->chooseRace("東京", 2);
    desk->addBets(marks(Win, Normal, {3}), 100);
    desk->chooseRace("東京", 11);
    desk->addBets(marks(Win, Normal, {5}), 100);
    expectSendToSucceed();
    EXPECT_THAT(sql("SELECT レース, 馬枠, レースキー FROM PAT通信tbl ORDER BY rowid"),
                ElementsAre("11|01|05262111", "11|03|05262111", "11|04|05262111", "01|02|05262101",
                            "02|03|05262102", "11|05|05262111"));
}

TEST_F(Sending, UnderTomorrowsSaleARecalledBetThatCannotBePlacedThenHoldsTheSend)
{
    // Tomorrow 東京 11 has 16 runners, and 京都 no races.
    desk->addBets(marks(Win, Normal, {17}), 100);
    desk->chooseRace("京都", 11);
    desk->addBets(marks(Quinella, Normal, {1, 2}), 200);
    // Today both added bets are valid, which puts them into the history that is recalled under
    // tomorrow's sale.
    expectSendToSucceed();
    window->ProcView();
    desk->press("cmdZen");
    recall();
    EXPECT_EQ(text("lblDate"), "2026/05/31");
    const QStringList recalled = desk->listedBets();

    expectSendToFail("4 行目（東京 11レース 単勝 17）：馬番 17 は 1 から 16 の範囲にありません。");
    // The refused send must not have replaced the history: recalling again gives the same five
    // bets.
    recall();
    EXPECT_EQ(desk->listedBets(), recalled);
    desk->clickRow(4);
    desk->press("cmdDeleteRow");
    expectSendToFail("4 行目（京都 11レース 馬連 01-02）：2026/05/31 の発売にこのレースはありません。");
    // The row after the deleted one has moved up and is now row 4, so this takes out the 京都 bet
    // without another click.
    desk->press("cmdDeleteRow");
    expectSendToSucceed();
    EXPECT_THAT(sql("SELECT レースキー FROM PAT通信tbl ORDER BY rowid"),
                ElementsAre("05262111", "05262111", "05262111", "05262111", "08263111", "05262211",
                            "05262211", "05262211"));
}

TEST_F(Sending, AStakeOfNothingFromTheEqualPayoutHoldsTheSend)
{
    // Shares 1000 yen for an equal payout. Runner 4 has no odds and gets 0, which the list may
    // hold but a send may not.
    desk->keyAmount(1000);
    desk->press("cmdOK(3)");
    ASSERT_THAT(desk->listedBets(5),
                ElementsAre("東京|11|単勝|01|800", "東京|11|単勝|03|200", "東京|11|単勝|04|0"));
    expectSendToFail("3 行目（東京 11レース 単勝 04）：購入金額が0円です。");
}

TEST_F(Sending, RecallListsTheLastSendWithTheOddsOfTheRaceThatItWouldGoTo)
{
    desk->press("cmdBet");
    sql("UPDATE Tオッズ単複 SET 単勝オッズ = 3 WHERE レースキー = '05262111'");
    recall();
    // A second recall replaces the list instead of adding to it.
    recall();
    // Odds and payout are looked up anew: the first bet shows the changed odds of 3 and 3 * 500 =
    // 1500. The second has base odds alone, and its payout of 4000 comes from them.
    EXPECT_THAT(desk->listedBets(), ElementsAre("東京|11|単勝|01|500|3.0|2.5|1500",
                                                "東京|11|単勝|03|500||8.0|4000", "東京|11|単勝|04|500|||"));

    desk->press("cmdDelete");
    desk->press("cmdZen");
    recall();
    // Under tomorrow's sale the same bet takes the odds of tomorrow's race, 7.5 * 500 = 3750, and
    // the send below goes to that race.
    EXPECT_EQ(desk->listedBets().front(), "東京|11|単勝|01|500|7.5||3750");
    desk->press("cmdBet");
    EXPECT_THAT(sql("SELECT DISTINCT レースキー FROM PAT通信tbl"), ElementsAre("05262111", "05262211"));
}

TEST_F(Sending, RecallBeforeAnySendOrAfterAnEmptyOneJustClears)
{
    // Nothing has been sent yet, so this empties the list of the set-up.
    recall();
    EXPECT_THAT(desk->listedBets(), IsEmpty());
    desk->addBets(marks(Win, Normal, {1}), 100);
    desk->press("cmdBet");
    window->ProcView();
    // Sends an empty list. It closes the window and becomes the last send, so the recall after it
    // finds nothing, although the row of the earlier send is still in the table.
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
    // The boxes stay at the race chosen before, because tomorrow's sale has no 京都 race to show for
    // this row.
    EXPECT_EQ(text("cmbJomei") + text("cmbRace"), "東京12");

    desk->keyAmount(900);
    // The new stake goes to the selected row, which must keep its own race and not take over the
    // 東京 12 that the boxes show.
    desk->press("cmdOK(0)");
    EXPECT_THAT(desk->listedBets(5), ElementsAre("京都|11|馬連|01-02|900"));
}

TEST_F(Sending, ADoubleClickSendsOnceAndKeepsTheHistory)
{
    auto& button = desk->control<QAbstractButton>("cmdBet");
    desk->press("cmdBet");
    // Reaches a window that the first press has already hidden.
    QTest::mouseClick(&button, Qt::LeftButton); // queued up behind the send

    // The window is back, with a bet that the user has not seen yet, before the second half arrives.
    sql("INSERT INTO T分析結果テーブル (レースキー, 種類, 買い目, 金額) VALUES ('05262111', '1', '9', 100)");
    // Takes in the proposal as a new bet and brings the window back, so that the double click has
    // something it could send by mistake.
    tick("timBunseki");
    QTest::mouseDClick(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);
    // The three bets of the set-up and nothing else: the proposal was not sent.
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

    // Lets runner 7 in and stops at runner 8, so one row of this send is already written when the
    // refusal comes and has to be rolled back with the rest.
    sql("CREATE TRIGGER refusal BEFORE INSERT ON PAT通信tbl WHEN NEW.馬枠 = '08' "
        "BEGIN SELECT RAISE(ABORT, 'not the eighth'); END");
    expectSendToFail("2 行目（東京 11レース 複勝 08）を書き込めませんでした。");
    expectJapaneseAlone(boxes.shown[0].text);
    // The database's own words go to the log, while the box is in Japanese throughout.
    EXPECT_TRUE(errorsLogged().back().contains("not the eighth")) << errorsLogged().back();
    recall();
    EXPECT_EQ(desk->listedBets(), history);
}

TEST_F(Sending, AValueThatDoesNotFitItsColumnTakesTheWholeSendBack)
{
    desk->addBets(marks(Quinella, Normal, {1, 2}), 100);
    // The new column has room for the runner of a win, such as "01", but not for the pair "01-02".
    // SQLite does not enforce a declared length, so the refusal has to come from the program.
    sql("ALTER TABLE PAT通信tbl DROP COLUMN 馬枠; ALTER TABLE PAT通信tbl ADD COLUMN 馬枠 CHAR(2)");
    expectSendToFail("馬枠");
}

TEST_F(Sending, AProposalWithoutAStakeHoldsTheSendUntilItHasOne)
{
    // No amount is given, so the proposal is listed as row 4 without a stake.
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
    // An exclusive lock keeps the database from opening, and the opening reports that itself.
    const std::pair<Kind, QString> locks[] = {{Kind::Reading, "cmdBet_Click|ERROR|3050|"},
                                              {Kind::Writing, "cmdBet_Click|ERROR|3050|"},
                                              {Kind::Exclusive, "DBOpn|ERROR|3050|3050["}};
    for (const auto& [lockKind, logged] : locks) {
        const Kind kind = lockKind;
        // Shared by the two functions below: one takes the lock after the state has been read, the
        // other releases it while the box is open.
        std::optional<test::ForeignLock> lock;
        expectSendToFail(
            "投票は１件も行われていません", logged, [&] { lock.reset(); },
            [&] { lock.emplace(databasePath, kind); });
        EXPECT_TRUE(boxes.shown[0].text.contains("データベース（" + databasePath + "）"))
            << boxes.shown[0].text;
        expectJapaneseAlone(boxes.shown[0].text);
        EXPECT_TRUE(errorsLogged().back().contains("database is locked")) << errorsLogged().back();
    }
    // The list has come through three failed sends and goes out unchanged once the database is
    // free.
    desk->press("cmdBet");
    EXPECT_EQ(sentBets(), listed);
}

TEST_F(Sending, AFaultOfTheDatabaseWhileTheRaceIsLookedUpIsToldAsSuch)
{
    // Each table that the race key is read from, gone while the send reads it. The table opening reports it,
    // with the query, and neither the lookup nor the send reports it again.
    const std::pair<QString, QString> tables[] = {
        {"C場", "SELECT * FROM C場 WHERE 場 = ?;"},
        {"T番組データ", "SELECT レースキー FROM T番組データ WHERE 年月日 = ? AND レースキー LIKE ?;"}};
    for (const auto& [name, query] : tables) {
        const QString table = name;
        // Each table is renamed while the send runs and gets its name back while the box is open,
        // so the next round and the last send find it in place.
        expectSendToFail(
            "1 行目（東京 11レース 単勝 01）のレースを調べられませんでした。データベース（" + databasePath +
                "）に必要なテーブルがありません。",
            "TBOpn|INFO|3078|テーブル「" + table + "」が見つかりません。 " + query,
            [&] { sql("ALTER TABLE 退避 RENAME TO " + table); },
            [&] { sql("ALTER TABLE " + table + " RENAME TO 退避"); });
        expectJapaneseAlone(boxes.shown[0].text);
    }
    expectSendToSucceed();
}

TEST_F(Sending, AFullDiskIsToldAndKeepsTheList)
{
    // Marks a trifecta over the whole field, which makes the send big enough to run into the
    // second limit partway through its rows.
    desk->markWholeField(Trifecta, 100);
    desk->press("cmdOK(0)");
    rlimit unlimited{};
    // The limit holds for files written by this process, so it stands in for a full disk without
    // filling one.
    getrlimit(RLIMIT_FSIZE, &unlimited);
    const auto size = static_cast<rlim_t>(QFileInfo(databasePath).size());

    // Without room for the journal, and with room for a part of the rows.
    for (const rlim_t limit : {rlim_t{2048}, size + 100'000}) {
        // Lowers the soft limit alone. The hard one stays, as without it the process could not
        // raise the limit again.
        const rlimit full{limit, unlimited.rlim_max};
        expectSendToFail(
            "投票は１件も行われていません", "cmdBet_Click|ERROR|",
            [&] { setrlimit(RLIMIT_FSIZE, &unlimited); }, [&] { setrlimit(RLIMIT_FSIZE, &full); });
    }
    // The same long list, kept through both failures, is now written in full.
    expectSendToSucceed();
}

} // namespace
} // namespace zq::betdesk
