#include "tests/component/bettor.h"

namespace zq::wagerlink {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using Betting = BettorTest;

TEST_F(Betting, ReadsTheMeetingsFromTheMenu)
{
    logIn();
    ASSERT_TRUE(succeeds("PrepareKaisaiData"));
    const Variant days = call("colKaisai");
    ASSERT_TRUE(succeeds("PrepareKaisaiData", {false}));
    EXPECT_THAT(describeEach(call("colKaisai"), {"Count"}), ElementsAre("0", "0"));
    EXPECT_EQ(follow("btnEnd"), psAnother);
    link = nullptr;

    EXPECT_THAT(describeEach(days, {"MgData", "KaisaiCD", "JouCD", "JouMei", "Youbi", "KaisaiKai",
                                    "KaisaiNichi", "Tenkou", "TurfS", "DartS", "Count"}),
                ElementsAre("1570402112|1|05|東京|土|4|2|晴|良|稍重|12",
                            "1A10212439|1|10|小倉|日|2|12|小雨|重|不明|10"));
    const Ref<Object> tokyo = days.toObject()->call("Item", {"0"}).toObject();
    const QStringList race = {"RaceNo", "DeadlineTime", "Tousuu", "RaceSaleText", "Torikeshi"};
    EXPECT_EQ(describe(tokyo->call("Item", {1}), race), "1|0955|8|締切|False");
    EXPECT_EQ(describe(tokyo->call("Item", {"11"}), race), "11|1540|18|発売|True");
    EXPECT_EQ(tokyo->call("Item", {"13"}), Variant(nullptr));
}

TEST_F(Betting, EveryKindOfBetReachesTheSiteAsAskedAndIsReadBack)
{
    const struct {
        Slip slip;
        int yen;
        const char* atTheSite;
        QStringList readBack;
    } bets[] = {
        {{sbWin, ukNoraml, {{18}}, 5}, 500, "東京（土） 11R 単勝 通常 18 500円", {"東京|土|11|単勝|18"}},
        {{sbPlace, ukNoraml, {{1}}, 1, false, 1, "10", "日"},
         100,
         "小倉（日） 1R 複勝 通常 1 100円",
         {"小倉|日|01|複勝|01"}},
        {{sbWakuRen, ukSpread, {{2}, {100}}},
         800,
         "東京（土） 11R 枠連 ながし 2/1,2,3,4,5,6,7,8 100円",
         {"東京|土|11|枠連|2流し1,2,3,4,5,6,7,8"}},
        {{sbUmaRen, ukFormation, {{12}, {3, 4}}, 2, false, 12},
         400,
         "東京（土） 12R 馬連 フォーメーション 12/3,4 200円",
         {"東京|土|12|馬連|03-12", "東京|土|12|馬連|04-12"}},
        {{sbWide, ukBox, {{1, 2, 18}}},
         300,
         "東京（土） 11R ワイド ボックス 1,2,18 100円",
         {"東京|土|11|ワイド|ＢＯＸ01,02,18"}},
        {{sbUmaTan, uk2Spread, {{4}, {2, 6}}},
         200,
         "東京（土） 11R 馬単 ２着ながし 4/2,6 100円",
         {"東京|土|11|馬単|２着04流し02,06"}},
        {{sbUmaTan, uk1Spread, {{12}, {3}}, 1, true},
         200,
         "東京（土） 11R 馬単 １着ながし 12/3 マルチ 100円",
         {"東京|土|11|馬単|03→12", "東京|土|11|馬単|12→03"}},
        {{sbTrio, ukJ2Spread, {{3}, {17}, {1, 10}}},
         200,
         "東京（土） 11R ３連複 軸２頭ながし 3/17/1,10 100円",
         {"東京|土|11|３連複|03-17流し01,10"}},
        {{sbTrifecta, ukNoraml, {{3}, {1}, {2}}, 10},
         1000,
         "東京（土） 11R ３連単 通常 3/1/2 1000円",
         {"東京|土|11|３連単|"}},
    };

    logIn();
    ASSERT_EQ(follow("btnGoBetInput"), psBetInput);
    int total = 0;
    QStringList asked;
    QStringList expected;
    for (const auto& bet : bets) {
        enter(bet.slip);
        total += bet.yen;
        asked << bet.atTheSite;
        expected += bet.readBack;
    }
    ASSERT_EQ(follow("btnGoBetConfirm"), psBetConfirm);
    ASSERT_EQ(follow("BetConfPackage", {total}), psBetResult);
    ASSERT_EQ(follow("btnGoBetMenu"), psBetMenu);

    ASSERT_EQ(site.votes().size(), 1);
    QStringList received;
    for (const auto vote = site.votes().first(); const auto& bet : vote.bets)
        received << bet.text();
    EXPECT_THAT(received, ElementsAreArray(asked));
    EXPECT_THAT(boxes->texts(), IsEmpty());

    reachInquiries();
    ASSERT_EQ(follow("btnGoInqBetResultLast"), psInqBetResult);
    ASSERT_TRUE(succeeds("PrepareData"));
    EXPECT_EQ(describe(call("objBetNo"), {"BetNo", "BetTime", "BetNum", "BetMoney", "PayBackMoney"}),
              "0001|14:32|11|3700|0");
    EXPECT_THAT(
        describeEach(call("colBetDatas"), {"strJou", "strYoubi", "strRaceNo", "strSikiBetsu", "strKaime"}),
        ElementsAreArray(expected));

    ASSERT_EQ(follow("btnOK"), psInqMenu);
    ASSERT_EQ(follow("btnGoInqBalance"), psInqBalance);
    ASSERT_TRUE(succeeds("PrepareData"));
    EXPECT_EQ(describe(call("Balance"), {"Balance", "BetMoneyDay", "PayBackMoneyDay", "BetMoneyLimit",
                                         "BetCntLimit", "BetMoneyTotal", "PayBackMoneyTotal"}),
              "1000000|3700|0|995960|8991|6500|2460");
}

TEST_F(Betting, ListsAndOpensReceipts)
{
    logIn();
    reachInquiries();
    ASSERT_EQ(follow("btnGoInqBetNoToday"), psInqBetNo);
    EXPECT_TRUE(succeeds("PrepareData"));
    EXPECT_THAT(describeEach(call("colBetNos"), {"BetNo"}), IsEmpty());

    ASSERT_EQ(follow("btnGoInqMenu"), psInqMenu);
    ASSERT_EQ(follow("btnGoInqBetNoYesterday"), psInqBetNo);
    ASSERT_TRUE(succeeds("PrepareData"));
    EXPECT_THAT(describeEach(call("colBetNos"), {"BetNo", "BetTime"}),
                ElementsAre("0101|11:05", "0102|12:05", "0103|13:05", "0104|14:05", "0105|15:05",
                            "0106|16:05", "0107|17:05"));

    EXPECT_FALSE(succeeds("clickLinkBetNo", {"0999"}));
    ASSERT_EQ(follow("clickLinkBetNo", {"0106"}), psInqBetResult);
    ASSERT_TRUE(succeeds("PrepareData"));
    EXPECT_EQ(describe(call("objBetNo"), {"BetNo", "BetMoney", "PayBackMoney"}), "0106|600|2460");
    EXPECT_THAT(describeEach(call("colBetDatas"), {"strHit", "strJou", "strKaime"}),
                ElementsAre("的中|中山|06"));

    // Each answer and the menu have their own ways out.
    ASSERT_EQ(follow("btnGoInqMenu"), psInqMenu);
    ASSERT_EQ(follow("btnGoInqBalance"), psInqBalance);
    ASSERT_EQ(follow("btnGoInqMenu"), psInqMenu);
    ASSERT_EQ(follow("btnGoInqBalance"), psInqBalance);
    ASSERT_EQ(follow("btnGoBetMenu"), psBetMenu);
    reachInquiries();
    EXPECT_EQ(follow("btnGoBetMenu"), psBetMenu);
}

TEST_F(Betting, WhatThePageDoesNotOfferCannotBeChosen)
{
    logIn();
    ASSERT_EQ(follow("btnGoBetInput"), psBetInput);
    EXPECT_FALSE(succeeds("setRace", {11})) << "no meeting is chosen yet";
    EXPECT_FALSE(succeeds("setJou", {"11", "土"}));
    EXPECT_FALSE(succeeds("setJou", {"05", "日"}));
    ASSERT_TRUE(succeeds("setJou", {"05", "土"}));
    EXPECT_FALSE(succeeds("setRace", {1})) << "it is closed, and 10 to 12 only begin with 1";
    ASSERT_TRUE(succeeds("setRace", {11}));
    EXPECT_FALSE(succeeds("setSikiBetsu", {9}));
    ASSERT_TRUE(succeeds("setSikiBetsu", {sbWin}));
    EXPECT_FALSE(succeeds("setUmaKumi", {ukBox}));
    ASSERT_TRUE(succeeds("setUmaKumi", {ukNoraml}));
    EXPECT_FALSE(succeeds("setUmaNo", {7})) << "it is scratched";
    EXPECT_FALSE(succeeds("setUmaNo", {1, usg2}));
    EXPECT_FALSE(succeeds("setUmaNo", {1, 4}));
    EXPECT_FALSE(succeeds("setMulti"));

    call("setKaime");
    EXPECT_THAT(boxes->texts(), ElementsAre("入力内容が正しくありません。"));
    EXPECT_EQ(follow("btnGoBetMenu"), psBetMenu);
}

// Each list's handler writes what was chosen, and the form's handler what is ticked.
TEST_F(Betting, TheInputPageIsChosenFromByItsOwnRules)
{
    ASSERT_EQ(show(R"html(IPAT　投票入力
        <form name="form1" onsubmit="log.value += '|' + [...document.getElementsByTagName('input')]
            .filter(box => box.checked).map(box => box.name + box.value) + '|' +
            [...document.getElementsByName('maisuu')].map(field => field.value)">
          <input type="hidden" name="log">
          <select name="JYO" onchange="log.value += value"><option value="A">東京(土)
            <option value="B">中山（土）<option value="C">4回東京（土）2日</select>
          <select name="Race" onchange="log.value += value"><option value="D">1R<option value="E">10R
            <option value="F">1<option value="G">11</select>
          <select name="Siki" onchange="log.value += value"><option value="H">単勝<option value="I">馬単
            <option value="J">ワイド<option value="K">馬単<option value="N"></select>
          <select name="Kumi" onchange="log.value += value"><option value="L">ボックス<option value="M">通常</select>
          <input type="hidden" name="maisuu"><input name="maisuu">
          <input type="button" name="MS"><input type="submit" name="MS">
        </form>
        <form name="form5">
          <input type="checkbox" name="umb" value="7" onclick="alert('not to be run')">
          <input type="checkbox" name="umb" value="8">
          <input type="checkbox" name="uzb" onclick="form1.log.value += checked ? 'row' : 'none'">
          <input type="checkbox" name="multi" checked onclick="form1.log.value += checked ? 'on' : 'off'">
          <input type="checkbox" name="umc" value="3"><input type="checkbox" name="umc" value="x">
        </form>)html"),
              psBetInput);
    for (const auto& [member, arguments] :
         std::initializer_list<std::pair<const char*, std::vector<Variant>>>{
             {"setJou", {"05", "土"}},
             {"setRace", {10}},
             {"setRace", {1}},
             {"setSikiBetsu", {sbUmaTan}},
             {"setUmaKumi", {ukNoraml}},
             {"setUmaNo", {7, usg2}},
             {"setUmaNo", {100, usg2}},
             {"setMulti", {false}},
             {"setMaisuu", {3}},
             {"setKaime", {}},
         })
        EXPECT_TRUE(succeeds(member, arguments)) << member;
    EXPECT_EQ(fieldValue(u"form1", u"log"), "ACEFIMrowoff|umb7,uzbon|,3");
    EXPECT_FALSE(succeeds("setJou", {"05", "7"}));
    EXPECT_FALSE(succeeds("setUmaNo", {3, usg3})) << "a box of the row after it holds no number";
    EXPECT_FALSE(succeeds("setUmaNo", {7, 4}));
    EXPECT_FALSE(succeeds("setSikiBetsu", {9}));
    EXPECT_EQ(fieldValue(u"form1", u"log"), "ACEFIMrowoff|umb7,uzbon|,3");

    // What was ticked before the fault stays ticked; units are whole, rounded as the host's language does.
    EXPECT_TRUE(succeeds("setSikiBetsu", {sbNothing}));
    EXPECT_TRUE(succeeds("setMaisuu", {2.5}));
    EXPECT_TRUE(succeeds("setKaime"));
    EXPECT_EQ(fieldValue(u"form1", u"log"), "ACEFIMrowoff|umb7,uzbon|,3N|umb7,uzbon,umc3|,2");
    EXPECT_THAT(boxes->texts(), IsEmpty());
}

// A bet must never go out from a form that only looks like the one that a member works on.
TEST_F(Betting, AMemberFindsNothingWhereThePageLacksItsFormOrList)
{
    using Calls = std::vector<std::pair<const char*, std::vector<Variant>>>;
    const Calls input = {{"setJou", {"05", "土"}},   {"setRace", {11}},   {"setSikiBetsu", {sbWin}},
                         {"setUmaKumi", {ukNoraml}}, {"setUmaNo", {1}},   {"setUmaNo", {100}},
                         {"setMulti", {}},           {"setMaisuu", {1}},  {"setKaime", {}},
                         {"btnGoBetConfirm", {}},    {"btnGoBetMenu", {}}};
    const Calls confirmation = {{"setIDPass", {}},
                                {"setBetConfilm_Kingaku", {100}},
                                {"setBetConfilm_Kingaku_Focus", {}},
                                {"btnBetting", {}},
                                {"prcBetting", {}},
                                {"btnGoBetInput", {}},
                                {"btnRetry", {}},
                                {"BetConfPackage", {100}}};
    const Calls result = {{"btnGoBetInput", {}}, {"btnGoBetMenu", {}}};
    const struct {
        QString html;
        PGstate state;
        Calls calls;
    } pages[] = {
        {"IPAT　投票入力", psBetInput, input},
        {R"html(IPAT　投票入力<form name="formret" action="/sent"></form>
            <form name="Form1" action="/sent" onsubmit="submit()"><select name="JYO"><option>東京(土)</select>
              <input name="maisuu"><input type="button" name="MS"></form>
            <form name="FORM5"><input type="checkbox" name="uma" value="1">
              <input type="checkbox" name="uza"><input type="checkbox" name="multi"></form>)html",
         psBetInput, input},
        {R"(IPAT　投票入力<form name="form1"><input name="maisuu"></form>)", psBetInput,
         Calls(input.begin(), input.begin() + 4)},
        {"IPAT　合計金額入力", psBetConfirm, confirmation},
        {R"html(IPAT　合計金額入力<form name="S" action="/sent"><input name="i"><input name="p"><input name="r">
            <input name="s"><input name="u"><input type="submit" value="投    票">
            <input type="button" name="Reinput" onclick="submit()"><input type="button" name="Retry"></form>)html",
         psBetConfirm, confirmation},
        {"<title>IPAT　投票結果</title>", psBetResult, result},
        {R"(<title>IPAT　投票結果</title><form name="form1" action="/sent"><input type="submit" value="続けて投票"></form>)",
         psBetResult, result},
    };
    server.mountPage("/sent", "<title>sent</title>");
    for (const auto& [html, state, calls] : pages) {
        SCOPED_TRACE(html.toStdString());
        ASSERT_EQ(show(html), state);
        for (const auto& [member, arguments] : calls)
            EXPECT_FALSE(succeeds(member, arguments)) << member;
    }
    settle();
    EXPECT_THAT(sentTo(u"/sent"), IsEmpty());
    EXPECT_THAT(boxes->texts(), IsEmpty());
}

TEST_F(Betting, AWrongTotalIsRefusedAndCanBeTriedAgain)
{
    logIn();
    reachConfirmation();
    ASSERT_EQ(follow("BetConfPackage", {200}), psBetConfirm);
    ASSERT_EQ(follow("btnRetry"), psBetConfirm);
    ASSERT_EQ(follow("btnGoBetInput"), psBetInput);
    ASSERT_EQ(site.votes().size(), 1);
    EXPECT_EQ(site.votes().first().receipt, "");
}

TEST_F(Betting, TheDojoMenuIsFilledInButNotSent)
{
    logIn();
    ASSERT_EQ(open("/dojo.cgi"), psDojoMenu);
    link->assign("PASS_NO", R"("'</script>\ソ)");
    ASSERT_TRUE(succeeds("setBetConfilm_IDPass"));
    EXPECT_EQ(fieldValue(u"s", u"p"), R"("'</script>\ソ)");
    EXPECT_EQ(follow("btnGoBetMenu"), psBetMenu);
    EXPECT_THAT(sentTo(u"/dojo.cgi"), ElementsAre(""));
}

TEST_F(Betting, IncompleteCredentialsAreNotSent)
{
    link->assign("P_ARS_NO_ID", "");
    ASSERT_EQ(open("/"), psBetLogin);
    EXPECT_FALSE(succeeds("btnlogin"));
    EXPECT_FALSE(succeeds("setIDPass"));
    EXPECT_EQ(fieldValue(u"FORM1", u"inetid"), "");
}

TEST_F(Betting, ARejectedLoginIsTriedOnceUntilTheHostAsksAgain)
{
    link->assign("PASS_NO", "0000");
    ASSERT_EQ(open("/"), psBetLogin);
    ASSERT_EQ(follow("btnlogin"), psBetLogin);
    ASSERT_EQ(nextPage(), psBetLogin);
    EXPECT_FALSE(succeeds("busy"));
    settle();
    EXPECT_EQ(site.loginAttempts(), 1);

    link->assign("PASS_NO", "4321");
    logIn();
    EXPECT_EQ(site.loginAttempts(), 2);
}

TEST_F(Betting, ARejectedInetIdDoesNotGoRoundForEver)
{
    link->assign("INET_ID", "ZZ99ZZ99");
    ASSERT_EQ(open("/"), psBetLogin);
    ASSERT_EQ(follow("btnlogin"), psBetLogin);
    ASSERT_EQ(nextPage(), psBetLogin);
    EXPECT_FALSE(succeeds("busy"));
    settle();
    EXPECT_THAT(sentTo(u"/pw_080_i.cgi"), ElementsAre("inetid=ZZ99ZZ99", "inetid=ZZ99ZZ99"));
}

TEST_F(Betting, TheSecondLoginStepIsAutomaticOnlyAtTheSitesOwnAddress)
{
    demo::PracticeServer mirror;
    const demo::betting::Site mirrored(mirror);
    link->assign("strBetLoginUrl", mirror.url());
    call("Navigate_BetLogin");
    ASSERT_EQ(nextPage(), psBetLogin);
    ASSERT_EQ(follow("btnlogin"), psBetLogin);
    EXPECT_EQ(fieldValue(u"FORM2", u"p"), "");
    EXPECT_EQ(follow("btnlogin"), psBetInfo);
    EXPECT_EQ(mirrored.loginAttempts(), 1);
}

} // namespace
} // namespace zq::wagerlink
