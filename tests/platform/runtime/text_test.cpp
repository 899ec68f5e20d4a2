/*
 * Pins down how text is trimmed, searched and compared, and how it converts to and from code page
 * 932, with literal inputs and no shared state.
 */
#include "platform/runtime/cp932.h"
#include "platform/runtime/text.h"
#include "tests/support/support.h"

namespace zq::test {
namespace {

TEST(Text, TrimmingKeepsOtherWhiteSpace)
{
    EXPECT_EQ(trim(u"  　a b\t "), "　a b\t");
    EXPECT_EQ(trim(u"   "), "");
}

TEST(Text, SearchIgnoresCaseAndWidthButReportsPositionsAsGiven)
{
    EXPECT_EQ(findText(u"ｿﾞﾛ目 ／ｒｋｅｙ＝05", u"/RKEY="), (TextMatch{5, 6}));
    // Two full-width characters match three half-width ones, since ｿ and its voicing mark ﾞ are
    // separate characters, so the reported length is 3, not 2.
    EXPECT_EQ(findText(u"枠ｿﾞﾛ目", u"ゾロ"), (TextMatch{1, 3}));
    EXPECT_EQ(findText(u"10：05:", u":", 3), (TextMatch{5, 1}));
    EXPECT_EQ(findText(u"aaab", u"AAB"), (TextMatch{1, 3}));
    EXPECT_EQ(findText(u"abc", u"", 3), (TextMatch{3, 0}));
    EXPECT_FALSE(findText(u"abc", u"cd"));
    EXPECT_FALSE(findText(u"abc", u"a", 4));
    EXPECT_FALSE(containsText(u"ｿﾞﾛ", u"ソ"));
    EXPECT_TRUE(equalsText(u"ＩＤＭ印", u"idm印"));
    EXPECT_FALSE(equalsText(u"①", u"1"));
}

TEST(Cp932, ConvertsBothWays)
{
    const QByteArray bytes = "\x95\x5c\\~\xb1\x87\x40\x81\x60";
    EXPECT_EQ(cp932::decode(bytes), "表\\~ｱ①～");
    EXPECT_EQ(cp932::encode(u"表\\~ｱ①～"), bytes);
    EXPECT_EQ(cp932::width(u'ｱ'), 1);
    EXPECT_EQ(cp932::width(u"◎a"), 3);
}

TEST(Cp932, WhatDoesNotConvertBecomesAQuestionMark)
{
    EXPECT_EQ(cp932::encode(u"a😀b한\xD800"), "a?b??");
    // 0x85 0x5C is replaced as one pair, but 0x81 before a line feed is replaced alone, so the
    // line break survives.
    EXPECT_EQ(cp932::decode("\x85\x5c-\x81\n\xff\x95"), "?-?\n??");
}

} // namespace
} // namespace zq::test
