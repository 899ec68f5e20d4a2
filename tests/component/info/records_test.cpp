/*
 * Checks the record classes of the information pages by themselves, without a browser or a server.
 * Records are made directly, filled through named calls and assignments, and read back as texts,
 * so the tests show which values a text leads to and what is left after a rejected one. Errors are
 * compared as numbers, with 0 for a call that went through.
 */
#include "component/pages_info/horses.h"
#include "component/pages_info/info_base.h"
#include "component/pages_info/payouts.h"
#include "tests/component/info/visitor.h"

namespace zq::wagerlink {
namespace {

using test::errorOf;

TEST(OddsList, ReadsWhatACellMayHold)
{
    const auto list = make<colOdds>();
    const auto add = [&](std::vector<Variant> texts) {
        return errorOf([&] { list->call(texts.size() == 2 ? "Add_Odds" : "Add_OddsTwo", texts); });
    };
    for (const std::vector<Variant>& texts : {std::vector<Variant>{"01", " 1,234.5 "},
                                              {"02", " 取消 "},
                                              {"03", ""},
                                              {"04", "--------"},
                                              {"05", "1.2", "3.4"},
                                              {"06", "取消", "?"},
                                              {"07", " ", "3.4"}})
        EXPECT_EQ(add(texts), 0);
    // Key 08 is used over and over because a rejected entry must not be stored: if one were, the
    // next would fail as a duplicate and not with TypeMismatch.
    for (const std::vector<Variant>& texts : {std::vector<Variant>{"08", "-"},
                                              {"08", "-----"},
                                              {"08", "---------"},
                                              {"08", "1.2", ""},
                                              {"08", "------", "------"}})
        EXPECT_EQ(add(texts), errors::TypeMismatch);
    EXPECT_EQ(add({"01", "2.0"}), errors::DuplicateKey);

    // A scratched or blank first text settles the entry: in 06 the ? is not rejected, and in 07
    // the 3.4 is not kept.
    const Figures expected = {
        {"01", "1234.5|0|0|False|True"}, {"02", "0|0|0|True|True"},      {"03", "0|0|0|False|False"},
        {"04", "0|0|0|False|False"},     {"05", "0|1.2|3.4|False|True"}, {"06", "0|0|0|True|True"},
        {"07", "0|0|0|False|False"},
    };
    EXPECT_EQ(figuresOf(list), expected);
    EXPECT_EQ(list->Item(1)->Kaime, "01");
    EXPECT_FALSE(list->Item(0));
    EXPECT_FALSE(list->Item("08"));
}

TEST(OddsList, TheScratchedFlagGoesBothWays)
{
    const auto list = make<colOdds>();
    // The third argument goes in and comes out. 取消 turns the caller's false into true; true given
    // with 12.3 marks the entry as scratched, although its odds are kept.
    std::vector<Variant> arguments = {"01", "取消", false};
    list->callByReference("Add_Odds", arguments);
    EXPECT_EQ(arguments[2], Variant(true));
    list->call("Add_Odds", {"02", "12.3", true});
    EXPECT_EQ(figuresOf(list).at("02"), "12.3|0|0|True|True");
    EXPECT_EQ(list->Item("02")->outputOdds4L(), "----");
}

TEST(OddsEntry, ShowsItsOddsAndItsCombination)
{
    const auto entry = make<clsOdds>();
    // A figure takes four characters. From 100 on the decimal is dropped, so 999.9 becomes 1000;
    // 9999.5 would round to 10000, which is one digit too many, and gets the star.
    const std::pair<double, QString> odds[] = {{0, " 0.0"},     {12.3, "12.3"},  {99.95, " 100"},
                                               {123.4, " 123"}, {999.9, "1000"}, {9999.4, "9999"},
                                               {9999.5, " ☆ "}};
    for (const auto& [figure, shown] : odds) {
        entry->Odds = figure;
        EXPECT_EQ(entry->outputOdds4L(), shown);
    }
    // A key is cut into pairs of digits, and a leading zero becomes a blank. Lengths other than 2,
    // 4 and 6 give an empty text.
    const std::pair<QString, QString> keys[] = {{"07", " 7"},           {"36", "36"}, {"0315", " 3-15"},
                                                {"101102", "10-11- 2"}, {"", ""},     {"123", ""},
                                                {"01020304", ""}};
    for (const auto& [key, shown] : keys) {
        entry->Kaime = key;
        EXPECT_EQ(entry->makeDispKaime(), shown);
    }
    entry->Kaime = "01xx";
    EXPECT_EQ(errorOf([&] { entry->makeDispKaime(); }), errors::TypeMismatch);
}

TEST(Runner, DerivesNumbersAndACodeFromItsWeights)
{
    const auto runner = make<clsHorseCard>();
    // A figure counts only with its unit, in half or full width: " +4kg " gives 4, while "+4"
    // gives 0 and the code *.
    const std::pair<QString, QString> changes[] = {{" +4kg ", "1|4"}, {"-10ＫＧ", "2|-10"}, {"0kg", "3|0"},
                                                   {"初", "7|0"},     {"不", " |0"},        {" ", "8|0"},
                                                   {"+4", "*|0"},     {"kg", "*|0"}};
    for (const auto& [text, derived] : changes) {
        runner->assign("WeightChange", text);
        EXPECT_EQ(describe(runner, {"strWeightChangeCD", "lngWeightChange2"}), derived) << text;
    }
    EXPECT_EQ(errorOf([&] { runner->assign("WeightChange", "?kg"); }), errors::TypeMismatch);
    // The new text is kept although its number was rejected.
    EXPECT_EQ(describe(runner, {"WeightChange", "strWeightChangeCD"}), "?kg|*");

    // A text without a figure leaves the former number.
    for (const char* weight : {"480ｋｇ", "計不"})
        runner->assign("HorseWeight", weight);
    for (const char* weight : {"55.5kg", "57.0"})
        runner->assign("JKWeight", weight);
    // The numbers derived from the texts go to lngWeightChange2 and sngJKWeight2; the two fields
    // without the 2 stay empty.
    EXPECT_EQ(describe(runner, {"lngHorseWeight", "sngJKWeight2", "lngWeightChange", "sngJKWeight"}),
              "480|55.5||");
}

TEST(Finisher, TrimsAllButItsPlacing)
{
    const auto finisher = make<clsHorseResult>();
    const QStringList properties = {"Placing", "WakuBan", "HorseNo", "HorseName", "Margin"};
    for (const QString& property : properties)
        finisher->assign(property, " 1 ");
    EXPECT_EQ(describe(finisher, properties), " 1 |1|1|1|1");
}

TEST(PayoutRecord, KnowsEightBetTypesAndTwoTextsForItsMode)
{
    const auto race = make<clsPayBackRace>();
    EXPECT_FALSE(race->PayBackSB(sbNothing));
    EXPECT_EQ(race->call("PayBackSB", {9}), Variant(nullptr));

    const Ref<clsPayBack> payouts = race->PayBackSB(sbTrifecta);
    // An assigned text is not kept as it is: 中止 reads back as 発売, and 発売 as 発売なし. Only these two
    // come out, whatever is put in here.
    const std::pair<QString, QString> modes[] = {
        {"中止", "発売"}, {"発売なし", "発売なし"}, {"発売", "発売なし"}, {"", "発売"}};
    for (const auto& [assigned, read] : modes) {
        payouts->assign("strSaleMode", assigned);
        EXPECT_EQ(describe(payouts, {"strSaleMode"}), read);
    }
}

TEST(PageKind, NothingStandsForTheStoredKind)
{
    const auto kinds = make<clsOddsPage>();
    EXPECT_EQ(kinds->call("changeEnmtoString"), Variant(""));
    kinds->assign("enmOddsPage", odpsOdds_TRIO);
    // The kind goes by reference: odpsNothing asks for the stored kind, which is also written back
    // to the caller's variable.
    Variant kind = odpsNothing;
    EXPECT_EQ(kinds->callByReference("changeEnmtoString", {&kind, 1}), Variant("Osa00"));
    EXPECT_EQ(kind, Variant(odpsOdds_TRIO));
}

} // namespace
} // namespace zq::wagerlink
