/*
 * Feeds broken or unusual information pages to the page readers and pins down the answer or error
 * number that results, and what had been read by then. A case is mounted as a page, loaded through
 * the facade and put to the page object itself; the lists are looked at after PrepareData has
 * stopped. The last test does this with real pages of the practice site, damaged by a seeded
 * generator.
 */
#include "tests/component/info/visitor.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace zq::wagerlink {
namespace {

using test::errorOf;

class DamagedPages : public InfoVisitor {
protected:
    PGstate showInfo(const QString& heading, const QString& body)
    {
        // The paragraph is closed after the heading because loose text would otherwise run into
        // it: the heading would no longer match exactly, and text meant to stand directly in the
        // body would be inside the paragraph.
        return show("<title>IPAT情報</title><body><hr><p>" + heading + "</p>" + body);
    }

    // The page object's own answer, or its error; the facade would give False for both.
    QString ask(const char* member, const std::vector<Variant>& arguments = {})
    {
        QString answer;
        const int error = errorOf([&] { answer = link->currentPage()->call(member, arguments).toText(); });
        return error ? u"error %1"_s.arg(error) : answer;
    }

    QString keysOf(const char* list)
    {
        return describeEach(call(list).toObject()->call("col"), {"Kaime"}).join(u' ');
    }
};

TEST_F(DamagedPages, AreRecognisedOnlyByTheirExactHeadingOrTheirBanner)
{
    // The first case has a half-width 3 where the site's heading has a full-width one, so it stays
    // psAnother. Text between the rule and the heading's paragraph does no harm, but a bold 馬連オッズ
    // without a rule is not a heading.
    const std::pair<QString, PGstate> bodies[] = {
        {"<hr><p>3連単オッズ", psAnother},
        {"<hr>text<p>払戻情報", psInfoPayBack},
        {"<hr><p>競走成績", psInfoRaceResult},
        {"<p><b>本日の出馬表とお知らせ</b>", psInfoRACECARD},
        {"<h1>変更情報</h1>", psInfoChangeInfo},
        {"<p><b>馬連オッズ</b>", psAnother},
        {"<hr>", psAnother},
        {"", psAnother},
        {"<hr><p>馬連オッズ<form><input name=g value=Oum01></form>", psAnother},
    };
    for (const auto& [body, state] : bodies)
        EXPECT_EQ(show("<title>IPAT情報</title><body>" + body), state) << body;
}

TEST_F(DamagedPages, OddsTablesFailWithTheirErrorAndKeepWhatWasRead)
{
    const QString time = "<table><tr><td>2月14日 確定</table>";
    // The tables of the trio and trifecta cases hold no 3, so the 03 in their keys comes from this
    // pivot: 020305 has it in ascending order, 030201 in first place.
    const QString pivot =
        "<form><input type=hidden name=g><select name=s><option value=5235113>3 x</select></form>";
    // Column 1 and row 2 give the key 0102. When the table comes twice, the second copy fails with
    // error 457 as a duplicate, and the entry of the first stays.
    const QString quinella = "<table><tr><th colspan=2>1<tr><th>2<td>1.5</table>";
    const QString winPlace = "<td><table><tr><th>枠番<th>馬番<th>馬名<tr><td><td><td><td>2.0</table>";
    struct Case {
        QString heading;
        const char* list;
        QString body;
        QString answer;
        QString keys;
    };
    const Case cases[] = {
        {"単・複・枠連オッズ", "OddsWin", "<table><tr>" + winPlace + "</table>", "error 91", "01"},
        {"単・複・枠連オッズ", "OddsPlace",
         "<table><tr>" + winPlace + "<td><td><table><tr><td>枠</table></table>", "False", "01"},
        {"単・複・枠連オッズ", "OddsWakuRen",
         "<table><tr>" + winPlace + "<td><td><table><tr><td>枠連<tr><tr><th><td>1<th><td>2</table></table>",
         "error 91", "11 22"},
        {"馬連オッズ", "OddsUmaRen", quinella + time, "False", ""},
        {"馬連オッズ", "OddsUmaRen", time + quinella + quinella, "error 457", "0102"},
        {"馬連オッズ", "OddsUmaRen", time + "<table><tr><tr><th colspan=2><th><td>1<td>2</table>", "True",
         "0203 0304"},
        {"馬単オッズ", "OddsUmaTan", time + "<table><tr><th>2<tr><th><td>1</table>", "False", ""},
        {"馬単オッズ", "OddsUmaTan", time + "<table><tr><th>10<tr><th><td>1<th><td>-</table>", "error 13",
         "1001"},
        {"馬単オッズ", "OddsUmaTan", time + "<table><tr></table>", "error 91", ""},
        {"ワイドオッズ", "OddsWide",
         time + "<table><tr><td>2<td>1<td>~<td>2<td>3<td>1<td>-<td><td>x<td>1<td>-<td>2<td>4x</table>",
         "error 13", "0303"},
        {"３連複オッズ", "OddsTrio", time + quinella, "False", ""},
        {"３連複オッズ", "OddsTrio", pivot + time + "<table><tr><th>19<td>1<th>5<td>1<th><td>1<th>5x</table>",
         "error 13", "020305"},
        {"３連単オッズ", "OddsTrif", pivot + time + quinella, "False", ""},
        {"３連単オッズ", "OddsTrif",
         pivot + time + "<table><tr><th>1着<tr><tr><th><th><th><td>1<tr><td>&nbsp;<tr></table>", "error 91",
         "030201"},
    };
    for (const auto& [heading, list, body, answer, keys] : cases) {
        showInfo(heading, body);
        EXPECT_EQ(ask("PrepareData"), answer) << body;
        EXPECT_EQ(keysOf(list), keys) << body;
    }
}

TEST_F(DamagedPages, PayoutsFailWithTheirErrorAndKeepTheRacesBefore)
{
    const auto block = [](const QString& race, const QString& winCells) {
        const QString none = "<td><table><tr><td>中止</table>";
        return "<tr><th>" + race + "<th>単勝<th>複勝<tr><td><table><tr>" + winCells + "</table>" +
               none.repeated(4) + "<tr><tr>" + none.repeated(4);
    };
    const QString first = block("1R", "<td>5<td>1,230円");
    // The number of races is the number of rows over four, rounded. One row after the first block
    // makes 5 / 4, which is still one race and True; three rows make 7 / 4, so a second race is
    // expected and its missing cells give error 91.
    const std::pair<QString, QString> cases[] = {
        {block("2", "<td>x"), "error 5"},
        {block("1R", "<td>x"), "error 457"},
        {block("2R", "<td>5<td>100"), "error 5"},
        {block("2R", "<td>5-<td>100円"), "error 13"},
        {block("2R", "<td>5<td>100円<td>6"), "error 91"},
        {"<tr><th>2R<tr><tr>", "error 91"},
        {"<tr><th>2R<tr>", "error 91"}, // a block and a half round to two
        {"<tr><th>2R", "True"},
    };
    for (const auto& [rest, answer] : cases) {
        showInfo("払戻情報", "<div><table>" + first + rest + "</table></div>");
        EXPECT_EQ(ask("PrepareData"), answer) << rest;
        EXPECT_EQ(describeEach(call("PayBackRaces"), {"RaceNo"}), QStringList{"1"}) << rest;
    }
    const Ref<Object> race = call("PayBackRaces").toObject<Collection>()->Item(1).toObject();
    // A payout table with a single cell holds a reason and no payout: the text becomes the mode,
    // and there are no entries.
    EXPECT_EQ(describe(race->call("PayBackSB", {sbPlace}), {"strSaleMode", "Count"}), "中止|0");

    showInfo("払戻情報", "<table><tr><td><td><table>" + first + "</table></table>");
    EXPECT_EQ(ask("PrepareData"), "False");
}

TEST_F(DamagedPages, ACardNeedsThreeRunnersAndWholeRows)
{
    const QString rows = "<tr><td>1<td>480kg<tr><td>2<td>500kg";
    // Two runners are too few and give False. A heading with a non-breaking space after it is not
    // taken for the weight column, so that card is read with weights of 0. Twelve empty headings
    // after 枠番 make thirteen columns, which ends in error 9 before a runner is kept.
    const std::tuple<QString, QString, QString> cases[] = {
        {"<th>馬体重" + rows, "False", ""},
        {"<th>馬体重" + rows + "<tr><td>3", "error 91", "480 500"},
        {"<th>馬体重" + rows + "<tr><td>3<td>?kg", "error 13", "480 500"},
        {"<th>馬体重&nbsp;" + rows + rows, "True", "0 0 0 0"},
        {u"<th>"_s.repeated(12) + rows + rows, "error 9", ""},
    };
    for (const auto& [rest, answer, weights] : cases) {
        showInfo("出馬表", "<table><tr><th>枠番" + rest + "</table>");
        EXPECT_EQ(ask("PrepareData"), answer) << rest;
        EXPECT_EQ(describeEach(call("RaceCard"), {"lngHorseWeight"}).join(u' '), weights) << rest;
    }
}

TEST_F(DamagedPages, TheRunnerCountIsTheLastOneDirectlyInTheBody)
{
    // The 12 replaces the 8 before it and is not replaced by what follows: one entry has no
    // figure, the other no colon.
    const std::pair<QString, QString> cases[] = {
        {"出走頭数:8頭<br>出走頭数：12頭<br>出走頭数：頭<br>出走頭数 16頭", "12"},
        {"<b>出走頭数：16頭</b>", "0"},
        {"出走頭数：多頭", "error 13"},
    };
    for (const auto& [body, answer] : cases) {
        showInfo("馬連オッズ（人気順）", body);
        EXPECT_EQ(ask("HorseNum"), answer) << body;
    }
}

TEST_F(DamagedPages, FormsOutOfPlaceFailTheMemberThatMeetsThem)
{
    // Place and race are one character each and go on past 9 with letters: in a2351c the a is
    // place 10 and the c is race 12.
    showInfo("３連複オッズ",
             "<form></form><form><select name=g></select><select name=s><option>a2351c</select></form>");
    EXPECT_EQ(describe(link, {"JouCD", "RaceNo", "GetPivotHorse"}), "10|12|-1");
    EXPECT_EQ(ask("setRace", {12}), "error 91");

    const auto card = [](const QString& key) {
        return "<form><input name=g value=den01><input name=s value=" + key + "></form>";
    };
    // The menu's meeting is 52351. The key 623511 belongs to another meeting, so race 1 stays off;
    // 523512 turns race 2 on; 523510 names race 0, which ends the reading with error 9 but leaves
    // race 2 marked.
    show("<title>IPAT情報</title><p><b>IPAT情報メインメニュー</b></p><form><input name=g value=Cha01><input "
         "name=j value=52351></form>" +
         card("623511") + card("523512") + card("523510"));
    EXPECT_EQ(ask("prepareRaceEnable"), "error 9");
    EXPECT_EQ(ask("RaceEnable", {1}) + ask("RaceEnable", {2}), "FalseTrue");
    EXPECT_EQ(ask("btnRaceCard", {2}), "error 91");
}

// Whatever is cut off or moved about, a reader ends with an answer or with one of the errors of a page.
TEST_F(DamagedPages, NoCutOrShuffleUpsetsAReader)
{
    logIn({{"52351", {{.runners = 12, .scratched = {4}, .finish = {1, 2, 3}}}}});
    // The pages below are fetched from the site directly, past the browser, so they need the
    // cookies of its logged-in session; the request of a renewal carries them.
    const auto cookies = [&] {
        follow("btnRenew");
        return server.requests().last().cookies;
    }();
    // The fixed seed gives the same damage on each run, so a failing code and round can be
    // repeated.
    QRandomGenerator random(1);
    for (const char* code :
         {"Den01", "Ota01", "Oum01", "Out01", "Owi01", "Osa00", "Ost00", "Har01", "Sei01"}) {
        const QStringList lines = site({"POST", "/info/info.cgi", {{"g", code}}, cookies}).html.split(u'\n');
        // Damage starts at the first table. The lines above it stay whole, so that the page can
        // still be recognised and gets the reader under test.
        const int tables = static_cast<int>(lines.indexOf(QRegularExpression("<table.*")));
        const auto anyLine = [&] { return random.bounded(tables, static_cast<int>(lines.size())); };
        for (int round = 0; round < 6; ++round) {
            QStringList damaged = lines;
            // Rounds 1, 3 and 5 make 1, 9 and 25 swaps. Round 0 only cuts, while rounds 2 and 4
            // make 4 and 16 swaps and then cut as well.
            for (int move = 0; move < round * round; ++move)
                damaged.swapItemsAt(anyLine(), anyLine());
            show((round % 2 ? damaged : damaged.first(anyLine())).join(u'\n'));
            EXPECT_THAT(ask("PrepareData"), testing::AnyOf("True", "False", "error 5", "error 9", "error 13",
                                                           "error 91", "error 438", "error 457"))
                << code << round;
        }
    }
}

} // namespace
} // namespace zq::wagerlink
