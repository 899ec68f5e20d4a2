/*
 * Drives the window in which bets are composed through its named controls, and checks what the
 * pads, the amount, the list, the total and the status line then show. The steps of a test build
 * on each other: marks, amount and loaded row carry over from one press to the next, so their
 * order matters. The races, runner counts and odds come from the fixture's data, to which some
 * tests add by SQL before they choose a race or load the window.
 */
#include "betdesk/widgets/bet_list_model.h"
#include "betdesk/widgets/number_pad.h"
#include "platform/system/controls.h"
#include "tests/betdesk/desk_fixture.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace zq::betdesk {
namespace {

// The status line tells what cmdOK(0) will do: list new bets, or change the stake of the listed
// bet that is loaded.
const char* const adding = "ベットを追加します";
const char* const changing = "選択されたベットを変更（金額のみ）します";

class Composing : public DeskTest {
protected:
    QString padTexts(int index) const
    {
        // Cells without a text leave runs of blanks, which simplified() folds, so the result holds
        // just the numbers on offer.
        const auto& pad = desk->control<NumberPad>(controlName("sprNumber", index));
        QStringList texts;
        for (int number = 1; number <= mostRunners; ++number)
            texts.append(pad.cellOf(number).data().toString());
        return texts.join(u' ').simplified();
    }

    // For each pad that is shown: its label, "#", and "*" for its 全通り box.
    QString arrangement() const
    {
        // "軸#*相手#" thus stands for a labelled pad with its 全通り box, followed by a labelled pad
        // without one.
        QString shown;
        int index = 0;
        for (const char* label : {"lblJiku", "lblAite", "lbl3chaku"}) {
            shown += desk->control(label).isVisible() ? text(label) : "";
            shown += desk->control(controlName("sprNumber", index)).isVisible() ? "#" : "";
            // The index moves on in its last use, so that label, pad and box of one pass belong
            // together.
            shown += desk->control(controlName("chkAll", index++)).isVisible() ? "*" : "";
        }
        return shown;
    }

    QColor colourAt(int row, int column, Qt::ItemDataRole role) const
    {
        // Rows count from 1, as they do for clickRow, but columns from 0.
        return desk->control<QTableView>("sprData")
            .model()
            ->index(row - 1, column)
            .data(role)
            .value<QColor>();
    }
};

TEST_F(Composing, StartsOnTodaysFirstRaceAndFollowsTheRunnerCount)
{
    EXPECT_EQ(text("lblDate"), "2026/05/30");
    EXPECT_THAT(items("cmbJomei"), ElementsAre("東京", "京都"));
    EXPECT_THAT(items("cmbRace"), ElementsAre("1", "2", "11"));
    EXPECT_TRUE(isChecked("optShikibetsu(4)") && isChecked("optNumber(0)"));
    EXPECT_EQ(text("stbStatus"), adding);
    EXPECT_FALSE(isEnabled("cmdDeleteRow"));
    EXPECT_EQ(padTexts(0), "1 2 3 4 5 6 7 8");

    // The race has eight runners, so the click on 9 marks nothing.
    desk->clickNumbers(0, {8, 9});
    EXPECT_THAT(marked(0), ElementsAre(8));
    // Another race has other runners, so the marks must not carry over.
    desk->chooseRace("東京", 2);
    EXPECT_THAT(marked(0), IsEmpty());
    desk->choose(BracketQuinella);
    EXPECT_EQ(padTexts(0), "1 2 3 4 5 6 ｿﾞﾛ目");
    // Here 全通り leaves ｿﾞﾛ目 unmarked although its cell is shown; in race 11 of 京都 below it marks
    // that cell as well.
    desk->press("chkAll(0)");
    EXPECT_THAT(marked(0), ElementsAre(1, 2, 3, 4, 5, 6));

    desk->chooseRace("京都", 2); // the race list is that of the whole day
    // With no race to take a runner count from, no bracket is offered, and the cell for ｿﾞﾛ目 is
    // what remains.
    EXPECT_EQ(padTexts(0), "ｿﾞﾛ目");
    desk->chooseRace("京都", 11);
    desk->press("chkAll(0)");
    EXPECT_THAT(marked(0), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, sameBracket));
    desk->chooseRace("東京", 1); // eight runners: no bracket holds two
    desk->press("chkAll(0)");
    EXPECT_THAT(marked(0), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_THAT(errorsLogged(), IsEmpty());
}

TEST_F(Composing, EachTypeOffersItsMethodsAndPads)
{
    const char* const places = "１着馬#*２着馬#*３着馬#*";
    // One column for each of betMethods, in that order. A null entry, also one left out at the
    // end, means that the type does not offer the method.
    const std::pair<BetType, std::array<const char*, 4>> cases[] = {
        {Win, {"#*"}},
        {Place, {"#*"}},
        {BracketQuinella, {"#*", "軸#*相手#", "#*"}},
        {Quinella, {"#*", "軸#*相手#", "#*"}},
        {Wide, {"#*", "軸#*相手#", "#*"}},
        {Exacta, {"１着馬#*２着馬#*", "１着馬#*２着馬#*", "#*"}},
        {Trio, {"#*", "１頭目#*２頭目#", "#*", "１頭目#*２頭目#*３頭目#*"}},
        {Trifecta, {places, nullptr, "#*", places}},
    };
    for (const auto& [type, arrangements] : cases) {
        desk->choose(type);
        // The pass before ended on another method, so this shows that choosing a type goes back to
        // the first.
        EXPECT_TRUE(isChecked("optNumber(0)"));
        for (std::size_t i = 0; i < betMethods.size(); ++i) {
            SCOPED_TRACE((captionOf(type) + captionOf(betMethods[i])).toStdString());
            // Choosing a method that is not offered raises an error. Both sides of the comparison
            // below are then empty, since a null pointer makes an empty QString.
            const bool offered = test::errorOf([&] { desk->choose(betMethods[i]); }) == 0;
            EXPECT_EQ(offered ? arrangement() : QString(), QString(arrangements[i]));
        }
    }
}

TEST_F(Composing, ClicksMeetTheLimitsAndSwitchTheMethod)
{
    // More numbers than the first method takes switch the desk to a box bet. That holds five, so
    // the sixth click is refused with a message and the five marks stay.
    desk->clickNumbers(0, {1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(isChecked("optNumber(3)"));
    EXPECT_THAT(marked(0), ElementsAre(1, 2, 3, 4, 5));
    ASSERT_THAT(boxes.texts(), ElementsAre("ボックス買いの時、馬番／枠番は５つを超える選択はできません。"));
    EXPECT_EQ(boxes.shown[0].icon, Message::Icon::Critical);
    desk->choose(Quinella);
    EXPECT_EQ(marked(0).size(), 5);

    desk->choose(Trio);
    desk->choose(Formation);
    desk->clickNumbers(2, {7});
    // Four numbers on the first pad leave the formation for a method with a single pad. The third
    // pad is hidden with its 7 still marked.
    desk->clickNumbers(0, {1, 2, 3, 4});
    EXPECT_EQ(arrangement(), "#*");
    desk->keyAmount(100);
    desk->press("cmdOK(0)");
    EXPECT_THAT(marked(0), IsEmpty());
    desk->choose(Formation);
    EXPECT_THAT(marked(2), ElementsAre(7)); // it was hidden, so it was not cleared
}

TEST_F(Composing, TheAllBoxYieldsToADeselectionAndOtherwiseClearsItsPad)
{
    desk->choose(Win);
    desk->press("chkAll(0)");
    // Taking one number back unchecks the box but must leave the other seven marked.
    desk->clickNumbers(0, {3});
    EXPECT_FALSE(isChecked("chkAll(0)"));
    EXPECT_THAT(marked(0), ElementsAre(1, 2, 4, 5, 6, 7, 8));

    desk->clickNumbers(0, {4});
    // The first press marks the whole pad again, 3 and 4 included; the second unchecks the box and
    // clears the pad.
    desk->press("chkAll(0)");
    desk->press("chkAll(0)");
    EXPECT_THAT(marked(0), IsEmpty());
}

TEST_F(Composing, OkListsPricedBetsOrSaysWhatIsMissing)
{
    desk->chooseRace("東京", 11);
    desk->choose(Win);
    desk->clickNumbers(0, {5, 1, 3, 4});
    // Without an amount nothing is listed and the marks stay, so the next press can list the same
    // four horses. They were clicked as 5, 1, 3, 4 but are listed in ascending order.
    desk->press("cmdOK(0)");
    EXPECT_THAT(boxes.texts(), ElementsAre("購入金額を入力してください。"));

    desk->keyAmount(1000);
    desk->press("cmdOK(0)");
    // The payout is the stake times the first odds, 1000 * 2.0 = 2000 for horse 01, even where the
    // second odds are there too. Horse 03 has just the second, so 1000 * 8.0 = 8000, shown in grey
    // below. Horse 04 has neither, and its payout stays blank.
    EXPECT_THAT(desk->listedBets(),
                ElementsAre("東京|11|単勝|01|1000|2.0|2.5|2000", "東京|11|単勝|03|1000||8.0|8000",
                            "東京|11|単勝|04|1000|||", "東京|11|単勝|05|1000|12.3||12300"));
    EXPECT_EQ(colourAt(1, BetListModel::ExpectedPayout, Qt::ForegroundRole), Qt::black);
    EXPECT_EQ(colourAt(2, BetListModel::ExpectedPayout, Qt::ForegroundRole), QColor(0x777777));
    EXPECT_EQ(text("lblKensu"), "現在のベット数 4 件");
    EXPECT_EQ(text("lblSum"), "\\4,000");
    EXPECT_THAT(marked(0), IsEmpty());

    // The amount outlives the listing, but the next key starts a new one: 7 tickets of 100 yen,
    // not 10007.
    EXPECT_EQ(text("sprYen"), "1000");
    desk->press("cmdNum(7)");
    EXPECT_EQ(text("sprYen"), "700");
}

TEST_F(Composing, TheAmountKeysCountTicketsAndStartAfreshAfterAnyUse)
{
    // Keys count tickets of 100 yen, so "123" is 12300 yen. A leading zero counts for nothing, "C"
    // drops the keys before it, and 3000 tickets are exactly the largest amount.
    const std::pair<const char*, const char*> cases[] = {
        {"123", "12300"}, {"0", ""}, {"05", "500"}, {"12C4", "400"}, {"C4", "400"}, {"3000", "300000"},
    };
    for (const auto& [keys, shown] : cases) {
        // Leaves a used amount of 900 behind, so each case also shows that its first key replaces
        // the old amount instead of being added to it.
        desk->press("cmdNum(9)");
        desk->press("cmdOK(1)"); // the list is empty, so this only ends the amount
        for (const char* key = keys; *key; ++key)
            desk->press(*key == 'C' ? QString("cmdClear") : controlName("cmdNum", *key - '0'));
        EXPECT_EQ(text("sprYen"), shown) << keys;
    }
    EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_F(Composing, AnAmountBeyondTheLargestIsRefusedWholeAndTold)
{
    const auto refusals = [&] { return boxes.texts().filter("300,000円").size(); };
    auto& cell = desk->control("sprYen");
    // Keys count tickets, typing counts yen.
    for (const char* keys : {"30000", "3001", "10001", "3500"}) {
        desk->press("cmdClear");
        for (const char* key = keys; *key; ++key)
            desk->press(controlName("cmdNum", *key - '0'));
        // In each case it is the last key that passes 300,000 yen: 300 tickets are 30,000 yen,
        // 3001 are 300,100. So the cell ends up empty, not cut to "300", and one message is shown.
        EXPECT_EQ(text("sprYen"), "") << keys;
        EXPECT_EQ(refusals(), 1) << keys;
        boxes.shown.clear();
    }
    for (const char* typed : {"350000", "300001"}) {
        // Here too the last key goes over the limit, 300001 by a single yen.
        desk->press("cmdClear");
        QTest::keyClicks(&cell, typed);
        EXPECT_EQ(text("sprYen"), "") << typed;
        EXPECT_EQ(refusals(), 1) << typed;
        boxes.shown.clear();
    }

    // Nothing of a refused amount stays to be staked.
    desk->chooseRace("東京", 11);
    desk->choose(Win);
    desk->clickNumbers(0, {1});
    QTest::keyClicks(&cell, "350000");
    desk->press("cmdOK(0)");
    // Still one refusal: the press of OK finds an empty amount and asks for one instead of listing
    // a bet.
    EXPECT_EQ(refusals(), 1);
    EXPECT_THAT(boxes.texts(), ElementsAre(testing::_, "購入金額を入力してください。"));
    // The largest amount itself is accepted. Horse 1 is still marked, since neither refusal
    // touched the pad.
    QTest::keyClicks(&cell, "300000");
    desk->press("cmdOK(0)");
    EXPECT_THAT(desk->listedBets(5), ElementsAre("東京|11|単勝|01|300000"));
}

TEST_F(Composing, TheListShowsWholeRowsAndScrollsByThem)
{
    auto& list = desk->control<QTableView>("sprData");
    const auto showsWholeRows = [&] {
        // Pending layout requests are delivered first, or the rows would be measured against an
        // outdated size.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // rowAt gives -1 when no row reaches the bottom edge; the last row of the model then ends
        // the check. A row fails if its top or its bottom lies outside the view.
        const QRect view = list.viewport()->rect();
        const int last =
            list.rowAt(view.bottom()) < 0 ? list.model()->rowCount() - 1 : list.rowAt(view.bottom());
        for (int row = list.rowAt(0); row <= last; ++row) {
            const QRect cell = list.visualRect(list.model()->index(row, 0));
            if (cell.top() < 0 || cell.bottom() > view.bottom())
                return false;
        }
        return true;
    };
    const auto wheel = [&](int steps) {
        const QPoint centre = list.viewport()->rect().center();
        // 120 is one notch of a wheel; a positive step scrolls up.
        QWheelEvent event(centre, list.viewport()->mapToGlobal(centre), {}, {0, 120 * steps}, Qt::NoButton,
                          {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list.viewport(), &event);
    };

    desk->chooseRace("東京", 11);
    // The check runs after each bet, so it covers the short list as well as the one that has
    // outgrown the view.
    for (int horse = 1; horse <= 12; ++horse) {
        desk->addBets(marks(Win, Normal, {horse}), 100);
        EXPECT_TRUE(showsWholeRows()) << horse << " bets";
    }
    wheel(1);
    EXPECT_TRUE(showsWholeRows());
    list.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_TRUE(showsWholeRows());

    // A click on the lowest row that shows loads that row.
    const QRect view = list.viewport()->rect();
    const int lowest = list.rowAt(view.bottom());
    // A result of -1 would mean that the list does not fill the view, and the click below would
    // test nothing.
    ASSERT_GE(lowest, 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, {view.center().x(), view.bottom() - 2});
    EXPECT_EQ(text("stbStatus"), changing);
    // Horses were added in ascending order from 1, so the row with index n holds horse n + 1.
    EXPECT_EQ(desk->listedBets(4)[lowest], QString("東京|11|単勝|%1").arg(lowest + 1, 2, 10, QChar(u'0')));
    EXPECT_EQ(list.currentIndex().row(), lowest);
}

TEST_F(Composing, AListedBetIsLoadedSoThatOnlyItsStakeChanges)
{
    // Three bets of different races and types, so that loading one has to bring back race, type,
    // method and marks. The 3 with ｿﾞﾛ目 is listed as 3-3.
    desk->addBets(marks(BracketQuinella, Normal, {3, sameBracket}), 100);
    desk->chooseRace("京都", 11);
    desk->addBets(marks(Trifecta, Normal, {5}, {1}, {12}), 100);
    desk->addBets(marks(Trio, Box, {2, 4, 6}), 100);

    desk->clickRow(1);
    EXPECT_EQ(text("cmbJomei") + text("cmbRace"), "東京1");
    EXPECT_THAT(marked(0), ElementsAre(3, sameBracket));
    // Type and method are locked while a bet is loaded, which leaves the stake to change.
    EXPECT_FALSE(isEnabled("fraShikibetsu") || isEnabled("fraNumber"));
    EXPECT_EQ(text("stbStatus"), changing);

    desk->keyAmount(300);
    // Changes row 1 and goes on to row 2, whose background turns pale yellow and whose three
    // numbers appear on their own pads.
    desk->press("cmdOK(0)");
    EXPECT_EQ(colourAt(1, 0, Qt::BackgroundRole), Qt::white);
    EXPECT_EQ(colourAt(2, 7, Qt::BackgroundRole), QColor(255, 255, 200));
    EXPECT_THAT((std::array{marked(0), marked(1), marked(2)}),
                ElementsAre(Numbers{5}, Numbers{1}, Numbers{12}));

    desk->clickRow(3);
    desk->keyAmount(500);
    // Row 3 is the last, so no bet follows and the desk returns to adding. The total is 300 + 100
    // + 500 = 900.
    desk->press("cmdOK(0)");
    EXPECT_THAT(desk->listedBets(5), ElementsAre("東京|01|枠連|3-3|300", "京都|11|３連単|05-01-12|100",
                                                 "京都|11|３連複|02-04-06|500"));
    EXPECT_EQ(text("lblSum"), "\\900");
    EXPECT_EQ(text("stbStatus"), adding);
    EXPECT_TRUE(isEnabled("fraNumber"));
}

TEST_F(Composing, EveryKindOfBetSurvivesAChangeOfStake)
{
    desk->chooseRace("東京", 11);
    for (const BetType type : betTypes) {
        const bool brackets = type == BracketQuinella;
        // Brackets end at 8, so 18 gives way to 8 for them.
        desk->addBets(marks(type, type <= Place ? Normal : Box, {4, 9, brackets ? 8 : 18}), 100);
    }
    const QStringList bets = desk->listedBets(4);
    // Three bets for each of the first five types, then 6 exactas, 1 trio and 6 trifectas: 15 + 13
    // = 28.
    ASSERT_EQ(bets.size(), 28);

    // Keyed before the row is loaded and not again, so the amount has to survive both the loading
    // and each step to the next row. The total proves it: 28 * 700 = 19,600.
    desk->keyAmount(700);
    desk->clickRow(1);
    for (qsizetype row = 0; row < bets.size(); ++row)
        desk->press("cmdOK(0)");
    EXPECT_EQ(desk->listedBets(4), bets);
    EXPECT_EQ(text("lblSum") + text("stbStatus"), u"\\19,600"_s + adding);
    EXPECT_THAT(boxes.texts() + errorsLogged(), IsEmpty());
}

TEST_F(Composing, DeletingMovesOnToTheNextBetAndKeepsCountAndTotal)
{
    const auto countColour = [&] { return desk->control("lblKensu").palette().color(QPalette::WindowText); };
    desk->chooseRace("東京", 11);
    // Five first horses with ten second ones make 50 bets, the largest count still shown in black;
    // the next one turns it red.
    desk->addBets(marks(Exacta, Wheel, {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), 100);
    EXPECT_EQ(countColour(), Qt::black);
    const auto& list = desk->control<QTableView>("sprData");
    // Index 49 is the newest bet, so the list has scrolled down to it.
    EXPECT_TRUE(list.viewport()->rect().contains(list.visualRect(list.model()->index(49, 0))));
    desk->addBets(marks(Win, Normal, {1}), 200);
    EXPECT_EQ(countColour(), Qt::red);

    desk->clickRow(50);
    // Removes 05-15, and the win bet behind it moves up and is loaded. The total falls from 5,200
    // to 5,100.
    desk->press("cmdDeleteRow");
    EXPECT_EQ(countColour(), Qt::black);
    EXPECT_EQ(text("lblSum"), "\\5,100");
    EXPECT_TRUE(isChecked("optShikibetsu(1)"));
    // Now the win bet goes. Nothing follows it, so no bet is loaded and the button is disabled.
    desk->press("cmdDeleteRow");
    EXPECT_EQ(desk->listedBets(4).back(), "東京|11|馬単|05-14");
    EXPECT_FALSE(isEnabled("cmdDeleteRow"));

    desk->clickRow(2);
    desk->press("cmdDelete");
    // Emptying the list at once leaves the total blank, while deleting its last single bet below
    // leaves "\0".
    EXPECT_EQ(text("lblKensu") + text("lblSum") + text("stbStatus"), u"現在のベット数 0 件"_s + adding);
    desk->addBets(marks(Win, Normal, {1}), 200);
    desk->clickRow(1);
    desk->press("cmdDeleteRow");
    EXPECT_EQ(text("lblSum"), "\\0");
}

TEST_F(Composing, DistributionsCheckTheAmountAndKeepTheLoadedBet)
{
    // Types an amount in yen, presses the button and returns number and stake of each bet, then
    // the total.
    const auto stakesAfter = [&](const char* button, const char* typed) {
        desk->press("cmdClear");
        QTest::keyClicks(&desk->control("sprYen"), typed);
        desk->press(button);
        return desk->listedBets(5).replaceInStrings("東京|11|単勝|", "").join(u' ') + u' ' + text("lblSum");
    };
    desk->chooseRace("東京", 11);
    desk->addBets(marks(Win, Normal, {1, 2, 4}), 100);
    desk->clickRow(2);

    // The letter is ignored, and the 200 that is left goes to each bet.
    EXPECT_EQ(stakesAfter("cmdOK(1)", "2x00"), "01|200 02|200 04|200 \\600");
    // 1000 shared by three is 333, cut to whole tickets of 100 yen: 300 each, 900 in all.
    EXPECT_EQ(stakesAfter("cmdOK(2)", "1000"), "01|300 02|300 04|300 \\900");
    // 30010 is no multiple of 100 and 0 is no amount: each gets its own message, and the stakes
    // stay as they were.
    EXPECT_EQ(stakesAfter("cmdOK(3)", "30010"), "01|300 02|300 04|300 \\900");
    EXPECT_EQ(stakesAfter("cmdOK(1)", "0"), "01|300 02|300 04|300 \\900");
    EXPECT_THAT(boxes.texts(), ElementsAre("入力金額に誤りがあります。\r\n購入金額は100円単位です。",
                                           "購入金額を入力してください。"));
    // The third button shares 3000 unevenly, and a bet may end up with nothing.
    EXPECT_EQ(stakesAfter("cmdOK(3)", "3000"), "01|2000 02|1000 04|0 \\3,000");
    // Row 2 was loaded before all these distributions and still is, so OK changes just its stake:
    // 2000 + 500 + 0 = 2,500.
    EXPECT_EQ(stakesAfter("cmdOK(0)", "500"), "01|2000 02|500 04|0 \\2,500");
}

TEST_F(Composing, LargeOddsPayoutsAndTotalsAreShownWhole)
{
    sql("INSERT INTO Tオッズ単複 (レースキー, 馬番1, 単勝オッズ) VALUES ('05262111', '18', 123456.7)");
    desk->chooseRace("東京", 11);
    for (int box = 0; box < 2; ++box) {
        // All trifectas of 18 runners are 18 * 17 * 16 = 4896 bets. Twice that and the win bet
        // make 9793, and at 300,000 yen each the total of 2,937,900,000 no longer fits a signed
        // 32-bit integer.
        desk->markWholeField(Trifecta, 300'000);
        desk->press("cmdOK(0)");
    }
    desk->addBets(marks(Win, Normal, {18}), 300'000);
    // Lets pending layout work finish before the widths are measured.
    QCoreApplication::processEvents();

    EXPECT_EQ(desk->listedBets().back(), "東京|11|単勝|18|300000|123456.7||37037010000");
    EXPECT_EQ(text("lblSum"), "\\2,937,900,000");
    const QWidget& total = desk->control("lblSum");
    EXPECT_GT(total.width(), total.fontMetrics().horizontalAdvance(text("lblSum")));
    const auto& list = desk->control<QTableView>("sprData");
    // Index 9792 is the last row, the win bet with the long odds and payout.
    for (int column = 0; column < BetListModel::ColumnCount; ++column)
        EXPECT_GE(list.columnWidth(column), list.sizeHintForIndex(list.model()->index(9792, column)).width());
}

TEST_F(Composing, OddsShowTenthsRoundedAsTheyRead)
{
    // The double nearest to 1.15 lies just below it, so plain formatting to one decimal would give
    // 1.1; 1.2 is what the written number rounds to. Odds of 0 are shown as 0.0, not left blank.
    sql("INSERT INTO Tオッズ単複 (レースキー, 馬番1, 単勝オッズ) VALUES ('05262111', '06', 1.15), "
        "('05262111', '07', 0.05), ('05262111', '08', 9.96), ('05262111', '09', 2.34), ('05262111', '10', "
        "0)");
    desk->chooseRace("東京", 11);
    desk->addBets(marks(Win, Normal, {6, 7, 8, 9, 10}), 100);
    EXPECT_THAT(desk->listedBets(6).replaceInStrings("東京|11|単勝|", ""),
                ElementsAre("06|100|1.2", "07|100|0.1", "08|100|10.0", "09|100|2.3", "10|100|0.0"));
}

TEST_F(Composing, TheKeyboardAloneIsEnough)
{
    // Asks for the focus before each key, because Tab moves it, and returns the name of the
    // control that has it at the end.
    const auto type = [](std::initializer_list<Qt::Key> keys) {
        for (const Qt::Key key : keys)
            QTest::keyClick(QApplication::focusWidget(), key);
        return QApplication::focusWidget()->objectName();
    };
    using enum Qt::Key;
    // Without an active window there is no focus widget to send keys to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
    EXPECT_EQ(type({Key_Tab, Key_Tab, Key_Tab, Key_End}), "cmbRace");
    EXPECT_EQ(type({Key_Tab, Key_Down}), "optShikibetsu(5)");
    // Space marks horse 1, and Down and Right lead from there to 11, which the second Space marks.
    EXPECT_EQ(type({Key_Tab, Key_Tab, Key_Space, Key_Down, Key_Right, Key_Space}), "sprNumber(0)");
    // Digits typed into the cell are yen, so 2, 0, 0 is 200 and not 200 tickets. Return lists the
    // bet as cmdOK(0) would.
    EXPECT_EQ(type({Key_Tab, Key_Tab, Key_2, Key_0, Key_0, Key_Return}), "sprYen");
    EXPECT_THAT(desk->listedBets(5), ElementsAre("東京|11|ワイド|01-11|200"));

    EXPECT_EQ(type({Key_Tab, Key_Tab, Key_Tab, Key_Tab, Key_Tab}), "cmdBet");
    // Moving to a row by key loads its bet, as a click does.
    EXPECT_EQ(type({Key_Tab, Key_Tab, Key_Tab, Key_Up}), "sprData");
    EXPECT_EQ(text("stbStatus"), changing);
}

TEST_F(Composing, TheDayIsSwitchedOnlyWhileTheListIsEmpty)
{
    // The notice lblZen counts as empty while it is hidden.
    const auto topBar = [&] {
        return QStringList{text("lblDate"), text("cmdZen"), desk->control("cmdZen").toolTip(),
                           desk->control("lblZen").isVisible() ? text("lblZen") : "",
                           text("cmbJomei") + text("cmbRace")};
    };
    desk->press("cmdZen");
    // On the next day the button's caption and hint name the way back.
    EXPECT_THAT(topBar(), ElementsAre("2026/05/31", "当日発売", "当日分の購入に切り替えます",
                                      "前日発売処理中", "東京11"));
    EXPECT_TRUE(padTexts(0).endsWith("15 16"));

    desk->addBets(marks(Win, Normal, {1}), 100);
    // With a bet in the list the switch is refused: a message appears and the date stays.
    desk->press("cmdZen");
    ASSERT_THAT(boxes.texts(), ElementsAre("投票データ入力中は、切り替えできません"));
    EXPECT_EQ(boxes.shown[0].caption, "日付切り替え");
    EXPECT_EQ(text("lblDate"), "2026/05/31");

    desk->press("cmdDelete");
    desk->press("cmdZen");
    EXPECT_THAT(topBar(), ElementsAre("2026/05/30", "前日発売", "翌日分の購入に切り替えます", "", "東京1"));
}

TEST_F(Composing, ADayWithoutRacesOffersNothingAndDebugModeTakesTheLatest)
{
    // Takes away the races of 30 and 31 May, so neither the current day nor the next has any.
    sql("DELETE FROM T番組データ WHERE 年月日 < '20260601'");
    open();
    EXPECT_EQ(text("lblDate") + items("cmbJomei").join("") + items("cmbRace").join("") + padTexts(0), "");
    EXPECT_FALSE(isEnabled("cmdZen"));

    // In debug mode the latest day with races is taken, whatever the current day is.
    services.DebugMode = true;
    load();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(text("lblDate"), "2026/06/01");
    EXPECT_FALSE(isEnabled("cmdZen"));
    EXPECT_THAT(errorsLogged(), IsEmpty());

    // A race without a runner count gives an empty pad and one logged error, and the window still
    // loads.
    sql("UPDATE T番組データ SET 頭数 = NULL");
    load();
    EXPECT_EQ(padTexts(0), "");
    EXPECT_THAT(errorsLogged(),
                ElementsAre(testing::Truly([](auto line) { return line.startsWith("SetTousu"); })));
}

} // namespace
} // namespace zq::betdesk
