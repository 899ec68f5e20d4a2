/*
 * Walks the facade through the practice server's information site and compares what it reads with
 * the races the site was built from. logIn and visit bring the browser to a starting page, the set
 * members choose a meeting, race or pivot, and a button then loads the page for that choice. The
 * tests run PrepareData on the loaded page before they read its lists. EveryField and Results work
 * out their expected figures from the same Race that the site shows.
 */
#include "tests/component/info/visitor.h"

namespace zq::wagerlink {
namespace {

using testing::ElementsAre;
using InfoSite = InfoVisitor;

// For collections of plain texts; describeEach needs items that are objects with properties to
// call.
QStringList textsOf(const Variant& collection)
{
    QStringList texts;
    for (const Variant& item : collection.toObject<Collection>()->items())
        texts << item.toText();
    return texts;
}

TEST_F(InfoSite, LogsInOnlyWithCompleteAndRightCredentials)
{
    // The site now knows only ZZ99ZZ99, so the ID that the fixture assigned is refused until it is
    // changed below.
    server.mount("/info/", demo::info::informationSite("ZZ99ZZ99"));
    call("Navigate_InfoLogin");
    ASSERT_EQ(nextPage(), psInfoLogin);
    link->assign("PASS_NO", "");
    EXPECT_FALSE(succeeds("btnlogin"));
    link->assign("PASS_NO", "1");
    EXPECT_TRUE(succeeds("setIDPass"));
    EXPECT_EQ(fieldValue(u"f", u"i"), "AB12CD34");

    EXPECT_EQ(follow("btnlogin"), psInfoLogin);
    link->assign("INET_ID", "ZZ99ZZ99");
    EXPECT_EQ(follow("btnlogin"), psInfoMenu);
    // Two requests mean that btnlogin with the empty PASS_NO sent nothing.
    EXPECT_THAT(sentTo(u"/info/login.cgi"), ElementsAre("i=AB12CD34", "i=ZZ99ZZ99"));
}

TEST_F(InfoSite, TheMenuListsMeetingsAndWhatEachRaceHas)
{
    logIn(demo::info::sampleMeetings());
    EXPECT_THAT(textsOf(call("InfoMnu_KaisaiList")), ElementsAre("52351", "A2324"));
    EXPECT_FALSE(succeeds("setKaisaiJou", {"16", "2324"}));
    // Place 10 is the letter A in a meeting's key, so 10 and 2324 select A2324. The choice is
    // separate from the meeting of the page, which stays 52351 until btnJouFix has brought the new
    // menu.
    EXPECT_TRUE(succeeds("setKaisaiJou", {"10", "2324"}));
    EXPECT_EQ(describe(link, {"InfoMnu_SelectedKaisai", "JouNenKaiNiti"}), "A2324|52351");
    EXPECT_EQ(follow("btnJouFix"), psInfoMenu);
    EXPECT_EQ(describe(link, {"JouNenKaiNiti", "JouCD", "NenKaiNiti", "InfoMnu_RaceNum"}),
              "A2324|10|2324|12");

    // Races 0 and 13 are asked as well, so the first and last marks show that a number out of
    // range gives False.
    const auto flags = [&](const char* member) {
        QString marks;
        for (int race = 0; race <= 13; ++race)
            marks += succeeds(member, {race}) ? u'o' : u'.';
        return marks;
    };
    EXPECT_TRUE(succeeds("prepareRaceEnable"));
    EXPECT_TRUE(succeeds("prepareRaceResultEnable"));
    EXPECT_EQ(flags("RaceEnable"), ".oooooooooooo.");
    EXPECT_EQ(flags("RaceResultEnable"), ".oooo.........");
    // Asking for the number of races clears the flags that prepareRaceEnable has set, so code that
    // needs both must ask for the number first. The weight flags below are there without a
    // preparation.
    call("InfoMnu_RaceNum");
    EXPECT_EQ(flags("RaceEnable"), "..............");
    EXPECT_EQ(flags("HorseWeightEnable"), ".oooooo.......");

    EXPECT_FALSE(succeeds("btnRaceCard", {16}));
    EXPECT_FALSE(succeeds("btnRaceResult", {5}));
    // A small letter is accepted for the place too.
    EXPECT_TRUE(succeeds("setJouNenKaiNiti", {"a2324"}));
    EXPECT_EQ(follow("btnRenew"), psInfoMenu);
}

TEST_F(InfoSite, EveryPageCanBeReachedRenewedAndLeft)
{
    logIn(demo::info::sampleMeetings());
    const std::pair<const char*, PGstate> buttons[] = {{"btnInformation", psInfoInfo},
                                                       {"btnChangeInfo", psInfoChangeInfo},
                                                       {"btnPayBackOld", psInfoPayBack},
                                                       {"btnRaceResultOld", psInfoRaceResult}};
    for (const auto& [button, state] : buttons) {
        EXPECT_TRUE(link->currentPage()->call(button).toBoolean());
        EXPECT_EQ(nextPage(), state);
        EXPECT_EQ(follow("btnRenew"), state);
        EXPECT_EQ(follow("btnGoInfoMenu"), psInfoMenu);
    }

    EXPECT_EQ(follow("btnRaceCard", {1}), psInfoRACECARD);
    for (int kind = odpsRACECARD; kind <= odpsOdds_TRIFECTA; ++kind) {
        // Each page is asked for with another race, so a page that ignored the choice would show
        // the wrong number. The expected field is the race number plus 7, but at most 18: race 4
        // has 11 runners, race 11 has 18.
        const int race = kind + 2;
        EXPECT_FALSE(succeeds("setRace", {16}));
        EXPECT_TRUE(succeeds("setRace", {race}));
        // The two enums list these pages in the same order, so one offset turns a kind into its
        // state.
        EXPECT_EQ(turnTo(static_cast<OddsPage>(kind)), psInfoRACECARD + kind - odpsRACECARD);
        EXPECT_EQ(describe(link, {"JouCD", "NenKaiNiti", "RaceNo", "HorseNum", "PrepareRaceData"}),
                  u"05|2351|%1|%2|True"_s.arg(race).arg(std::min(race + 7, 18)));
    }
    EXPECT_EQ(call("RaceDataText", {3}), Variant(""));
    EXPECT_EQ(call("RaceDataText", {4}), Variant("Error"));

    // The last list has no class; the trifecta page's object goes on serving it.
    const Ref<Page> former = link->currentPage();
    EXPECT_EQ(turnTo(odpsOdds_TRIFECTA_NINKI), psInfoOdds_TRIFECTA_NINKI);
    EXPECT_EQ(link->currentPage(), former);
    EXPECT_EQ(follow("btnGoInfoMenu"), psInfoMenu);
}

class EveryField : public InfoVisitor, public testing::WithParamInterface<Race> {
protected:
    const Race& race = GetParam();
};

TEST_P(EveryField, EachFigureIsUnderItsKey)
{
    ASSERT_EQ(visit(race, odpsOdds_WPB), psInfoOdds_WPB);
    // The answer depends on the bracket list: without bracket betting it is False, although the
    // win and place lists are complete.
    EXPECT_EQ(succeeds("PrepareData"), race.sells(Bet::Bracket));
    const Variant win = call("OddsWin");
    EXPECT_EQ(figuresOf(win), figuresOf(race, Bet::Win));
    EXPECT_EQ(figuresOf(call("OddsPlace")), figuresOf(race, Bet::Place));
    EXPECT_EQ(figuresOf(call("OddsWakuRen")),
              race.sells(Bet::Bracket) ? figuresOf(race, Bet::Bracket) : Figures());
    EXPECT_EQ(describe(call("OddsWakuRen"), {"strOddsTime"}), "15:20現在");
    call("PrepareData");
    // A second PrepareData makes a new list and does not refill the old one, so a caller has to
    // ask for the list again.
    EXPECT_NE(call("OddsWin"), win);

    const std::tuple<OddsPage, const char*, Bet> lists[] = {{odpsOdds_UMAREN, "OddsUmaRen", Bet::Quinella},
                                                            {odpsOdds_UMATAN, "OddsUmaTan", Bet::Exacta},
                                                            {odpsOdds_WIDE, "OddsWide", Bet::Wide}};
    for (const auto& [kind, list, bet] : lists) {
        turnTo(kind);
        EXPECT_TRUE(succeeds("PrepareData"));
        EXPECT_EQ(figuresOf(call(list)), figuresOf(race, bet)) << list;
        EXPECT_EQ(describe(call(list), {"strOddsTime"}), "15:20現在");
    }
}

// A whole-race run keeps only some of a trio page, and never visits the last two.
TEST_P(EveryField, EachTrioPageHoldsEveryTrioWithItsPivot)
{
    visit(race, odpsOdds_TRIO);
    const Figures all = figuresOf(race, Bet::Trio);
    for (int pivot = race.runners; pivot >= 1; --pivot) {
        // A scratched horse is refused as pivot. For the others setPivotHorse only makes the
        // choice; the page changes with btnPivotHorseFix.
        ASSERT_EQ(succeeds("setPivotHorse", {pivot}), !race.scratched.contains(pivot));
        if (race.scratched.contains(pivot))
            continue;
        follow("btnPivotHorseFix");
        EXPECT_EQ(call("GetPivotHorse"), Variant(pivot));
        EXPECT_TRUE(succeeds("PrepareData"));

        Figures expected;
        // With 17 runners that is 16 * 15 / 2 = 120 of the 680 trios, and a trio is expected on
        // the pages of its three horses.
        for (const auto& horses : race.combinations(Bet::Trio))
            if (horses.contains(pivot))
                expected.insert(*all.find(keyOf(Bet::Trio, horses)));
        EXPECT_EQ(figuresOf(call("OddsTrio")), expected) << pivot;
    }
}

TEST_P(EveryField, TheCardListsEachRunner)
{
    ASSERT_EQ(visit(race, odpsRACECARD), psInfoRACECARD);
    ASSERT_TRUE(succeeds("PrepareData"));
    const auto card = call("RaceCard").toObject<Collection>();
    ASSERT_EQ(card->Count(), race.runners);
    for (int horse = 1; horse <= race.runners; ++horse) {
        const auto runner = race.runner(horse);
        // Scratched runners keep their place on the card, so the count above includes them, but
        // their weight and change are 0.
        const bool weighed = !race.scratched.contains(horse);
        const QStringList expected = {QString::number(runner.bracket),
                                      QString::number(horse),
                                      runner.name,
                                      runner.sexAndAge,
                                      QString::number(weighed ? runner.kilograms : 0),
                                      QString::number(weighed ? runner.change : 0),
                                      runner.jockey,
                                      QString::number(runner.carried),
                                      runner.trainer};
        EXPECT_EQ(describe(card->Item(keyOf(Bet::Win, {horse})),
                           {"WakuBan", "HorseNo", "HorseName", "SexAge", "lngHorseWeight", "lngWeightChange2",
                            "Jockey", "sngJKWeight2", "Trainer"}),
                  expected.join(u'|'));
    }
}

// The runner count makes the test's name, and GoogleTest needs different names within a suite, so
// a field added here must have a count of its own.
INSTANTIATE_TEST_SUITE_P(Info, EveryField,
                         testing::Values(Race{.number = 11}, Race{.runners = 4},
                                         Race{.runners = 14, .scratched = {1, 12}}, Race{.runners = 17}),
                         [](const auto& field) { return std::to_string(field.param.runners) + "Runners"; });

class Results : public InfoVisitor {
protected:
    // "key=yen key=yen", or the reason why there are none; for each bet type, and then the refunds.
    static QStringList payoutsOf(const Variant& race)
    {
        QStringList lines;
        for (int type = sbWin; type <= sbTrifecta; ++type) {
            const Ref<Object> payouts = race.toObject()->call("PayBackSB", {type}).toObject();
            QStringList entries = {describe(payouts, {"strSaleMode"})};
            // Items are numbered from 1, so the loop includes Count. When there are no payouts,
            // the mode stands alone on the line.
            for (int at = 1; at <= payouts->call("Count").toLong(); ++at)
                entries << describe(payouts->call("Item", {at}), {"Kaime", "Kingaku"});
            lines << entries.join(u' ');
        }
        return lines << describe(race, {"blnRestitution"})
                     << textsOf(race.toObject()->call("colRestitution"));
    }

    // Must give the same lines in the same order as the overload above, with the bets running as
    // sbWin to sbTrifecta do, because the two lists are compared as a whole.
    static QStringList payoutsOf(const Race& race)
    {
        using enum Bet;
        QStringList lines;
        for (const Bet bet : {Win, Place, Bracket, Quinella, Exacta, Wide, Trio, Trifecta}) {
            QStringList entries = {race.sells(bet) ? "発売" : "発売なし"};
            for (const auto& [numbers, yen] : race.payouts(bet))
                entries << keyOf(bet, numbers) + u'|' + QString::number(yen);
            lines << entries.join(u' ');
        }
        lines << (race.scratched.isEmpty() ? "False" : "True");
        for (const int horse : race.scratched)
            lines << u"馬番%1"_s.arg(horse);
        return lines;
    }

    // A small field, a dead heat and a field with scratched horses. Race 3 is not among them, and
    // a test below relies on its being refused.
    const QList<Race> races = {
        {.number = 1, .runners = 6, .finish = {6, 2, 4}},
        {.number = 2, .finish = {18, 3, 12, 1}, .deadHeat = true},
        {.number = 10, .runners = 12, .scratched = {5, 9}, .finish = {7, 3, 12}},
    };
};

TEST_F(Results, TheDaysPayoutsAgreeWithTheRaces)
{
    logIn({{"52351", races}});
    ASSERT_EQ(follow("btnPayBack"), psInfoPayBack);
    ASSERT_TRUE(succeeds("PrepareData"));
    const auto day = call("PayBackRaces").toObject<Collection>();
    EXPECT_THAT(describeEach(day, {"RaceNo"}), ElementsAre("1", "2", "10"));
    for (const Race& race : races)
        EXPECT_EQ(payoutsOf(day->Item(keyOf(Bet::Win, {race.number}))), payoutsOf(race));
    // Types count from 1 and lines from 0, hence the subtraction. The dead heat of 18 and 3 makes
    // two winning orders, 18-3-12 and 3-18-12.
    EXPECT_THAT(payoutsOf(day->Item("02"))[sbTrifecta - 1].toStdString(),
                testing::MatchesRegex("発売 180312.* 031812.*"));
}

TEST_F(Results, EachRacesResultAgreesWithIt)
{
    logIn({{"52351", races}});
    ASSERT_EQ(follow("btnRaceResult", {10}), psInfoRaceResult);
    EXPECT_FALSE(succeeds("setRace", {3}));
    for (const Race& race : races) {
        EXPECT_TRUE(succeeds("setRace", {race.number}));
        ASSERT_EQ(follow("btnRaceOPageFix"), psInfoRaceResult);
        EXPECT_EQ(describe(link, {"RaceNo", "HorseNum", "PrepareData"}),
                  u"%1|%2|True"_s.arg(race.number).arg(race.runners));
        // A result page gives its one race the number 0, so the race is taken by position 1 and
        // not by a key made from its number.
        EXPECT_THAT(describeEach(call("PayBackRaces"), {"RaceNo"}), ElementsAre("0"));
        EXPECT_EQ(payoutsOf(call("PayBackRaces").toObject<Collection>()->Item(1)), payoutsOf(race));
        // Two horses share place 1, so the next one is placed 3; the second of the two has 同着 as
        // its margin.
        if (race.deadHeat) {
            EXPECT_THAT(
                describeEach(call("HorseResults"), {"Placing", "WakuBan", "HorseNo", "HorseName", "Margin"}),
                ElementsAre("1|8|18|" + race.runner(18).name + "|", "1|2|3|" + race.runner(3).name + "|同着",
                            "3|6|12|" + race.runner(12).name + "|1 1/2",
                            "4|1|1|" + race.runner(1).name + "|ハナ"));
        }
    }
}

} // namespace
} // namespace zq::wagerlink
