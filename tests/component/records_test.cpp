/*
 * Tests how the component reads the betting site's codes and pages into its record objects. The
 * first tests hand codes, cells and scripts straight to single objects and compare their texts,
 * joined by "|". The Inquiries tests show whole pages to a host, call PrepareData and read the
 * results from the host's properties. Most of them are about faulty input: what is kept from
 * before the fault, what stays empty or at -1, and whether the call fails or raises an error.
 */
#include "component/pages_bet/bet_data.h"
#include "component/pages_bet/labels.h"
#include "component/pages_bet/meetings.h"
#include "component/pages_bet/receipt.h"
#include "tests/component/host.h"

namespace zq::wagerlink {
namespace {

using test::errorOf;
using testing::IsEmpty;

TEST(Labels, FollowTheCodesExactly)
{
    // One object goes through all the steps, so each line shows what a new value changes and what
    // it leaves from the step before.
    const auto meeting = make<clsJouYoubi>();
    const auto after = [&](const char* property, const char* value) {
        meeting->assign(property, value);
        return describe(meeting, {"strJoumei", "strYoubi", "strYoubiCD", "strJouYoubi"});
    };
    EXPECT_EQ(after("strJouCD", "10"), "小倉|||");
    EXPECT_EQ(after("strYoubi", "月"), "小倉|月||小倉(月)");
    EXPECT_EQ(after("strYoubiCD", "7"), "小倉|土|7|小倉(土)");
    // The wide digits are no known code, so the name of the course goes, and with it the joint
    // text, while the day stays.
    EXPECT_EQ(after("strJouCD", "０５"), "|土|7|");
    // An unknown day code is kept as given, but the day's name is emptied.
    EXPECT_EQ(after("strYoubiCD", "8"), "||8|");

    EXPECT_EQ(make<clsUmaKumi>()->call("strUmaKUmi", {uk13Spread}), Variant("１，３着ながし"));
    // The value for no bet type gives an empty text, whereas the indexes below, outside the list,
    // raise an error.
    EXPECT_EQ(make<clsSikiBetsu>()->call("strSikiBetsu", {sbNothing}), Variant(""));
    EXPECT_EQ(errorOf([] { make<clsUmaKumi>()->call("strUmaKUmi", {12}); }), errors::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([] { make<clsSikiBetsu>()->call("strSikiBetsu", {-1}); }), errors::SubscriptOutOfRange);
}

TEST(Meetings, ARaceCodeGivesEachHorsesState)
{
    const auto race = make<clsRaceInfo>();
    ASSERT_TRUE(race->setJGData("1540152xxxxxxxxxxE7FFFFFC0"));
    QString states;
    // Each digit's position is the horse's number. Horses 2 and 3 have state 2, the other horses
    // up to 15 have state 1, and numbers outside the field, 0 and 19 among them, give 0 and not an
    // error. The fifteen digits that are not 0 agree with Tousuu.
    for (int horse = 0; horse <= 19; ++horse)
        states += race->call("HorseTorikeshi", {horse}).toText();
    EXPECT_EQ(states, "01221111111111110000");
    EXPECT_EQ(describe(race, {"Tousuu", "RaceSaleText", "Torikeshi"}), "15|中止|True");

    ASSERT_TRUE(race->setJGData("154002A0000000000F00000000"));
    EXPECT_FALSE(race->setJGData(QString(26, u'0')));
    EXPECT_EQ(describe(race, {"Tousuu", "RaceSale", "RaceSaleText", "Torikeshi"}), "2|9||False");
    // A code that is too short raises an error, unlike the refused code above, which only gives
    // False.
    EXPECT_EQ(errorOf([&] { race->setJGData("15401600"); }), errors::TypeMismatch);

    const auto day = make<clsKaisaibiInfo>();
    // The day is refused, yet the fields that could be read are set: the course code 11 is kept
    // without a name, next to the day and the weather.
    EXPECT_FALSE(day->setMgData("2B30511497"));
    EXPECT_EQ(describe(day, {"KaisaiCD", "JouCD", "JouMei", "Youbi", "Tenkou", "TurfS", "DartS"}),
              "2|11||火|小雨|不明|");
}

TEST(Meetings, AScriptIsReadAsFarAsItMakesSense)
{
    const QString race = R"("10000800000000000FFFF00000";)";
    const QString none = u'"' + QString(26, u'0') + u'"';
    const QString two = R"(mg = NEW Array("1570101111","1910202222");)";
    // An error of 0 means that none is raised. The days are what the collection holds afterwards,
    // even when reading broke off: a bad second code leaves "05|0". In the third script jg[0][2]
    // is not counted, because jg[0][1] is missing, so the first day has one race.
    const struct {
        QString script;
        int error;
        QStringList days;
    } cases[] = {
        {"Mg = new Array();", 0, {}},
        // A blank after each comma breaks the site's fixed pitch, and the codes slip by a character.
        {R"(Mg = new Array("1570101111", "1570202222");)", 0, {"05|0", "01|0"}},
        {two + "jg[0][0]=" + race + "jg[0][2]=" + race + "jg[1][0]=" + none + "jg[1][1]=" + race,
         0,
         {"05|1", "09|1"}},
        {two + "jg[0][0]=" + race + "jg[0][1]=\"1000", errors::InvalidCall, {"05|1", "09|0"}},
        {R"(Mg = new Array("1570101111","1G10202222");)", errors::TypeMismatch, {"05|0"}},
        {R"(Mg = new Array("1570101111","19)", errors::InvalidCall, {}},
    };
    for (const auto& [script, error, days] : cases) {
        SCOPED_TRACE(script.toStdString());
        const auto read = make<Collection>();
        // When readMeetings raises an error, the expectation on its result is skipped and only the
        // error is compared.
        EXPECT_EQ(errorOf([&, &script = script] { EXPECT_TRUE(readMeetings(script, true, *read)); }), error);
        EXPECT_EQ(describeEach(read, {"JouCD", "Count"}), days);
    }

    const auto read = make<Collection>();
    EXPECT_FALSE(readMeetings("var Mg;", true, *read));
    readMeetings(two, true, *read);
    // The days are entered under keys, so reading the same script into the same collection again
    // fails and does not double them.
    EXPECT_EQ(errorOf([&] { readMeetings(two, true, *read); }), errors::DuplicateKey);
}

TEST(BetRecords, AreDecodedUpToTheFirstFieldThatCannotBeRead)
{
    // An empty text does not mean that all the texts after it are empty. "00005G70100000005" has
    // no readable race number but still gives the course and the day. A record cut after the bet
    // type, such as "000051704", gives the type without horses, and horses keep the record's
    // order, as "03-01" shows.
    const std::pair<const char*, const char*> cases[] = {
        {"50005B71404A0000", "的中|東京|11|土|馬連|04流し01,03"},
        {"6000911040003000C", "|阪神|01|日|馬連|03-12"},
        {"7000ac706000c0003", "返還|小倉|12|土|馬単|12→03"},
        {"00006A107010203", "|中山|10|日|３連複|01-02-03"},
        {"00005171719E0100", "|東京|01|土|３連複|03-07流し01,10"},
        {"0000517130281", "|東京|01|土|枠連|2流し1,8"},
        {"000051723xxA8", "|東京|01|土|枠連|ＢＯＸ1,3,5"},
        {"00005172500C0007", "|東京|01|土|ワイド|ＢＯＸ01,02,18"},
        {"0000517270000000", "|東京|01|土|３連複|ＢＯＸ"},
        {"000051724ffA0004", "|東京|01|土|馬連|ＢＯＸ01,03,18"},
        {"00005172600A0004", "|東京|01|土|馬単|ＢＯＸ01,03,18"},
        {"000051727xxA0007", "|東京|01|土|３連複|ＢＯＸ01,03,18"},
        {"0000517151060008", "|東京|01|土|ワイド|16流し02,03,17"},
        {"00005171604440004", "|東京|01|土|馬単|１着04流し02,06"},
        {"00005171604440002", "|東京|01|土|馬単|04流し02,06"},
        {"50005170100000005", "的中|東京|01|土|単勝|05"},
        {"70005170200000010", "返還|東京|01|土|複勝|16"},
        {"000051705000E0001", "|東京|01|土|ワイド|14-01"},
        {"00005170300020007", "|東京|01|土|枠連|2-7"},
        {"000051708010203", "|東京|01|土|３連単|"},
        {"0000517180180000", "|東京|01|土|３連単|"},
        {"000051728xx80000", "|東京|01|土|３連単|"},
        {"000051704000301", "|東京|01|土|馬連|03-01"},
        {"000051704", "|東京|01|土|馬連|"},
        {"0000B180900", "||01|||"},
        {"5000G170100000005", "的中|||||"},
        {"00005G70100000005", "|東京||土||"},
        {"", "|||||"},
    };
    for (const auto& [record, decoded] : cases) {
        // A new object for each record, because texts from an earlier one would otherwise remain
        // where this one cannot be decoded.
        const auto bet = make<clsBetData>();
        bet->assign("BetData", record);
        EXPECT_EQ(describe(bet, {"strHit", "strJou", "strRaceNo", "strYoubi", "strSikiBetsu", "strKaime"}),
                  decoded)
            << record;
    }
}

// A host may hand one record object several codes; each sets only the texts that it can decode.
TEST(BetRecords, ARecordSetAgainKeepsWhatItCannotDecode)
{
    const auto bet = make<clsBetData>();
    const QStringList texts = {"strHit", "strJou", "strRaceNo", "strYoubi", "strSikiBetsu", "strKaime"};
    // The second record stops after the bet type, so 03-12 remains from the first although the
    // type is now ３連単. "0000x" takes away only 返還, since having no hit is itself a readable value,
    // and the empty record changes none of the texts.
    const std::pair<const char*, const char*> steps[] = {
        {"6000911040003000C", "|阪神|01|日|馬連|03-12"},
        {"50005C71812", "的中|東京|12|土|３連単|03-12"},
        {"7000A1104", "返還|小倉|01|日|馬連|03-12"},
        {"0000x", "|小倉|01|日|馬連|03-12"},
        {"00005171604440002", "|東京|01|土|馬単|04流し02,06"},
        {"00005171604440002", "|東京|01|土|馬単|04流し02,06"},
        {"", "|東京|01|土|馬単|04流し02,06"},
    };
    for (const auto& [record, decoded] : steps) {
        bet->assign("BetData", record);
        // The code is given back as it was assigned, even where its texts could not be decoded.
        EXPECT_EQ(bet->call("BetData"), Variant(record));
        EXPECT_EQ(describe(bet, texts), decoded) << record;
    }
}

TEST(Receipts, AListCellIsSplitAtHalfTheHeading)
{
    // The number takes half the heading's length, with a half rounded to the even side: 8 and 9
    // give four characters, 11 gives six. The time does not begin where the number ends, so in
    // "0001 10:15" with a heading of 11 the same 1 appears in both.
    const struct {
        const char* cell;
        int headingLength;
        const char* read;
    } cases[] = {
        {"000110:15", 8, "0001|10:15"},
        {"0001x10:15", 9, "0001|10:15"},
        {"0001 10:15", 11, "0001 1|10:15"},
        {"0001   * 10:15", 8, "0001|10:15"},
        {"", 8, "|"},
    };
    for (const auto& [cell, headingLength, read] : cases) {
        const auto receipt = make<clsBetNo>();
        receipt->readListCell(cell, headingLength);
        EXPECT_EQ(describe(receipt, {"BetNo", "BetTime"}), read);
    }
}

TEST(Receipts, OnlyAssignmentsInTheScriptCount)
{
    // The text is the announced count, then the bets read. The count comes from cnosuu and not
    // from the bets, so 3 may stand beside two records, and a count of 0 leaves Nb[0] unread.
    // Blanks before the equals sign are accepted up to a limit: three after cnosuu but not four,
    // four after Nb[1] but not five after Nb[2].
    const struct {
        const char* script;
        const char* read;
    } cases[] = {
        {R"(Nb = new Array(cnosuu + 1); cnosuu   = 3 ; Nb[0]="a"; Nb[1]    = "b"; Nb[2]     = "c"; f(Nb[0]);)",
         "3:a,b"},
        {R"(cnosuu = 0; Nb[0] = "a";)", "0:"},
        {R"(cnosuu    = 1; Nb[0] = "a";)", "0:"},
        {R"(cnosuu = 1; Nb[)", "1:"},
    };
    for (const auto& [script, read] : cases) {
        const auto receipt = make<clsBetNo>();
        const bool any = receipt->readBets(script);
        const QStringList records = describeEach(receipt->BetDatas, {"BetData"});
        EXPECT_EQ(QString::number(receipt->BetNum) + u':' + records.join(u','), read);
        // The result tells whether a bet was read and not whether a count was found: the last
        // script announces one bet and gives False.
        EXPECT_EQ(any, !records.isEmpty());
    }
}

using Inquiries = HostTest;

TEST_F(Inquiries, TheBalanceKeepsWhatWasReadBeforeAFault)
{
    // Cells are written with "|" between them, a heading followed by its value.
    const auto table = [](const QString& cells) {
        return "<table><tr><td>" + QString(cells).replace("|", "<td>") + "</table>";
    };
    // A value that was not read stays at -1. In the second row the balance of 0 is kept, 12円 is no
    // count of bets, and the total after it is no longer reached. In the third, 3,000,000,000 is
    // more than a signed 32-bit number can hold. The last row's tables have a longer heading or
    // lie inside a div, and neither is taken.
    const struct {
        QString html;
        bool succeeds;
        const char* read;
    } cases[] = {
        {"<table></table>" + table("累計購入金額|1,000|その他|x|購入可能件数| 12件|銀行預金残高") +
             table("銀行預金残高|5円"),
         true, "-1|1000|12"},
        {table("銀行預金残高|0円|購入可能件数|12円|累計購入金額|7円"), false, "0|-1|-1"},
        {table("銀行預金残高|3,000,000,000円"), false, "-1|-1|-1"},
        {table("銀行預金残高合計|5円") + "<div>" + table("銀行預金残高|5円") + "</div>", false, "-1|-1|-1"},
    };
    for (const auto& [html, succeeded, read] : cases) {
        SCOPED_TRACE(html.toStdString());
        ASSERT_EQ(show("IPAT　残高照会結果" + html), psInqBalance);
        const Variant before = call("Balance");
        EXPECT_EQ(succeeds("PrepareData"), succeeded);
        EXPECT_EQ(describe(call("Balance"), {"Balance", "BetMoneyTotal", "BetCntLimit"}), read);
        // The object fetched before the call is still blank, so PrepareData fills a new one and
        // leaves a host's older reference as it was.
        EXPECT_EQ(describe(before, {"Balance", "BetMoneyTotal"}), "-1|-1");
    }
}

TEST_F(Inquiries, ABrokenReceiptPageFailsAndKeepsItsHeader)
{
    ASSERT_EQ(show(R"(<title>JRA IPAT</title><script>cnosuu = 1; Nb[0] = "50005170100000005";</script>
        <p>受付番号:0007 受付時刻： 09:30 受付ベット数：1<p>購入金額 1,000円)"),
              psInqBetResult);
    EXPECT_FALSE(succeeds("PrepareData"));
    // The header remains although the call failed, while the bet in the script does not reach the
    // list.
    EXPECT_EQ(describe(call("objBetNo"), {"BetNo", "BetTime", "BetMoney"}), "0007|09:30|1000");
    EXPECT_THAT(describeEach(call("colBetDatas"), {"BetData"}), IsEmpty());

    // A page without the form and its tables also fails, with an empty list instead of an error
    // when the host reads it.
    ASSERT_EQ(show("IPAT　当日受付番号照会結果"), psInqBetNo);
    EXPECT_FALSE(succeeds("PrepareData"));
    EXPECT_THAT(describeEach(call("colBetNos"), {"BetNo"}), IsEmpty());
}

TEST_F(Inquiries, AReceiptListIsReadFromTheTablesDirectlyInItsForm)
{
    const auto table = [](const QString& heading, const QString& receipts) {
        return "<table><tr><td>" + heading + "<td>番号<td>時刻<td>番号<td>時刻<tr><td>" +
               QString(receipts).replace("|", "<td>") + "</table>";
    };
    server.mountPage("/first", "<title>first</title>");
    ASSERT_EQ(
        show("IPAT　前日受付番号照会結果<a href=/first>照会</a><a href=/none>0002</a><form name=FORM4>" +
             table("受付番号受付時刻", "0001 09:10|0002 09:20") + table("受付番号", "0009 09:90") + "<div>" +
             table("受付番号受付時刻", "0008 09:80") + "</div>" +
             table("受付番号&nbsp;受付時刻", "0003&nbsp;&nbsp;&nbsp;*&nbsp;09:30") + "</form>"),
        psInqBetNo);
    ASSERT_TRUE(succeeds("PrepareData"));
    EXPECT_THAT(describeEach(call("colBetNos"), {"BetNo", "BetTime", "BetNum", "BetMoney"}),
                testing::ElementsAre("0001|09:10|0|0", "0002|09:20|0|0", "0003|09:30|0|0"));

    EXPECT_EQ(follow("clickLinkBetNo", {""}), psAnother);
    EXPECT_THAT(sentTo(u"/first"), testing::SizeIs(1));
}

// The script may read the list before it fills it, and later scripts may list other bets.
TEST_F(Inquiries, TheContentsAreReadFromTheFirstScriptThatListsBets)
{
    ASSERT_EQ(show(R"(IPAT　当日投票内容照会結果
        <script>var cnosuu = 0;</script>
        <script>var Nb = new Array(cnosuu); cnosuu = 2; Nb[0] = "6000911040003000C";
          Nb[1]="7000AC706000C0003"; console.log(Nb[0]);</script>
        <script>cnosuu = 1; Nb[0] = "50005170100000005";</script>
        <div>受付番号：0001 受付時刻：10:15 受付ベット数：2</div>
        <div>購入金額 1,000円 払戻金額 0円</div>
        <div>購入金額 2,500円 払戻金額 1,200 円</div>)"),
              psInqBetResult);
    ASSERT_TRUE(succeeds("PrepareData"));
    // Held while PrepareData runs a second time, to show that the new call builds another
    // collection and neither empties the old one nor adds its bets to it twice.
    const Variant held = call("colBetDatas");
    ASSERT_TRUE(succeeds("PrepareData"));
    const QStringList bets = {"|阪神|01|日|馬連|03-12", "返還|小倉|12|土|馬単|12→03"};
    const QStringList texts = {"strHit", "strJou", "strRaceNo", "strYoubi", "strSikiBetsu", "strKaime"};
    // Where the amounts occur twice on the page the later ones are given: 2500 and 1200, not 1000
    // and 0.
    EXPECT_EQ(describe(call("objBetNo"), {"BetNo", "BetTime", "BetNum", "BetMoney", "PayBackMoney"}),
              "0001|10:15|2|2500|1200");
    EXPECT_EQ(describeEach(call("colBetDatas"), texts), bets);
    EXPECT_EQ(describeEach(held, texts), bets);
    EXPECT_NE(call("colBetDatas").toObject(), held.toObject());
}

TEST_F(Inquiries, OkSendsTheFormsOfItsSubmitButtons)
{
    server.mountPage("/ok", "<title>ok</title>");
    // The label counts without its surrounding blanks. In the second form the button named OK does
    // not submit and the one that submits has another label, so that form must stay unsent.
    ASSERT_EQ(show(R"(<title>JRA IPAT</title>
        <form action="/ok"><input type="submit" value="  OK  "><input type="submit" value="ok"></form>
        <form action="/other"><input type="button" value="OK"><input type="submit" value="戻る"></form>)"),
              psInqBetResult);
    ASSERT_EQ(follow("btnOK"), psAnother);
    // Lets any further sending arrive before the count, since the first form has two matching
    // buttons and must still be sent once.
    settle();
    EXPECT_THAT(sentTo(u"/ok"), testing::SizeIs(1));
    EXPECT_THAT(sentTo(u"/other"), IsEmpty());
}

} // namespace
} // namespace zq::wagerlink
