/*
 * Checks that a bag keeps its keys in first-set order: a new value leaves a key in place, and
 * reading an absent key adds none.
 */
#include "family/argv_bag.h"
#include "tests/support/support.h"

namespace zq::test {
namespace {

TEST(ArgvBag, KeysKeepTheOrderInWhichTheyWereFirstSet)
{
    OwArgvBag bag{{"場名", "東京"}, {"レース", "11"}};
    bag.setItem("場名", "中山");
    EXPECT_EQ(bag.Item(u"金額"), "");
    EXPECT_EQ(bag.Count(), 2);
    EXPECT_EQ(bag.Key(1), "場名");
    EXPECT_EQ(bag.Item(u"場名"), "中山");
    EXPECT_EQ(errorOf([&] { bag.Key(3); }), errors::SubscriptOutOfRange);
}

} // namespace
} // namespace zq::test
