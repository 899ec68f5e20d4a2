/*
 * Tests a table that is read from a comma-separated file, filtered as it is opened, and then
 * searched. The fixture's open and find share one table, so a search sees the result of the last
 * open.
 */
#include "family/text_table.h"
#include "tests/support/support.h"

namespace zq::test {
namespace {

struct TextTable : testing::Test {
    bool open(const QString& content)
    {
        return table.OpenFile(home.writeText("odds.txt", content), "オッズ > 0 ");
    }

    QString find(const QString& combination, const QString& column = "オッズ")
    {
        table.Recordset().FindFirst("馬番 = '" + combination + "' ");
        return table.Recordset().atEnd() ? "none" : table.Recordset().value(column).toString();
    }

    TemporaryHome home;
    OwTextTable table;
};

TEST_F(TextTable, FindsTheFirstRowThatPassedTheFilter)
{
    // The odds of 010203 are 0, 12 and 34; 0 fails the filter, so 12 is found first. The
    // half-width header must match オッズ.
    ASSERT_TRUE(open("\"馬番\", 備考 ,ｵｯｽﾞ\r\n010203,,0\r\n\r\n010203,\"表,\"\"ソ\"\"\",  "
                     "12\n010203,,34\r\n010204,取消,"));
    EXPECT_EQ(find("010203"), "12");
    EXPECT_EQ(find("010203", "備考"), "表,\"ソ\"");
    EXPECT_EQ(find("010204"), "none");
    // Combinations compare as text, so the leading zero counts.
    EXPECT_EQ(find("10203"), "none");
}

TEST_F(TextTable, FindsRowsOfAColumnInOrderWhicheverWayTheyAreAskedFor)
{
    ASSERT_TRUE(open("馬番,オッズ\r\n010203,11\r\n010204,0\r\n010205,13\r\n010302,14\r\n180102,15\r\n"));
    // The order matters: it goes forward, repeats, jumps back and asks for absent rows, so a
    // search may not depend on where the last one ended.
    const std::pair<const char*, const char*> lookups[] = {
        {"010203", "11"},   {"010204", "none"}, {"010205", "13"}, {"010302", "14"},
        {"010302", "14"},   {"180102", "15"},   {"010203", "11"}, {"000000", "none"},
        {"999999", "none"}, {"010300", "none"}, {"010205", "13"}, {"180102", "15"}};
    for (const auto& [combination, odds] : lookups)
        EXPECT_EQ(find(combination), odds) << combination;
}

TEST_F(TextTable, AMissingOrMalformedFileHasNoRows)
{
    for (const char* content :
         {"馬番,オッズ\n010203,12\n0102", "馬番,オッズ\n010203,12\n010204,x", "馬番,倍率\n010203,12"}) {
        // A good file comes first, so that rows kept after the failure would show.
        ASSERT_TRUE(open("馬番,オッズ\n010203,12"));
        EXPECT_EQ(errorOf([&] { open(content); }), errors::TypeMismatch) << content;
        EXPECT_EQ(find("010203"), "none");
    }
    EXPECT_FALSE(table.OpenFile("absent.txt", {}));
}

} // namespace
} // namespace zq::test
