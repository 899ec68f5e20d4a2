#include "demo/betting_site/site.h"
#include "tests/component/host.h"

namespace zq::wagerlink {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Login = HostTest;

const QString account = R"(<input name="r"><input name="u"><input name="i"><input name="p">)";

TEST_F(Login, TheFirstStepSendsTheInetIdToTheSecondPageInThisWindow)
{
    server.mountPage("/pw_080_i.cgi", "<title>next</title>");
    ASSERT_EQ(show(R"(IPAT　ログイン
        <form name="form1"><input name="inetid"></form>
        <form name="FORM1" action="/wrong" target="other"><input name="inetid"></form>
        <form name="FORM3" action="/wrong">)" +
                   account + "</form>"),
              psBetLogin);
    follow("btnlogin");
    EXPECT_EQ(call("state"), Variant("next"));
    EXPECT_THAT(sentTo(u"/pw_080_i.cgi"), ElementsAre("inetid=AB12CD34"));
    EXPECT_THAT(sentTo(u"/wrong"), IsEmpty());
}

TEST_F(Login, TheSecondStepFillsEveryFormAndSendsTheFirstOfTheThird)
{
    ASSERT_EQ(show(R"(IPAT　ログイン
        <form name="FORM3" action="/in">)" +
                   account + R"(</form>
        <form name="FORM1"><input name="i"></form>
        <form name="FORM3" action="/other">)" +
                   account + R"(</form>
        <form name="FORM2"><input name="p"></form>)"),
              psBetLogin);
    follow("btnlogin");
    EXPECT_THAT(sentTo(u"/in"), ElementsAre("r=9876&u=1234567843219876&i=12345678&p=4321"));
    EXPECT_THAT(sentTo(u"/other"), IsEmpty());
}

TEST_F(Login, ASecondStepWithoutTheThirdFormIsFilledInButNotSent)
{
    ASSERT_EQ(show(R"(IPAT　ログイン
        <form name="FORM1" action="/in"><input name="i"></form>
        <form name="form2" action="/in"><input name="p"></form>
        <form name="FORM2" action="/in"><input name="p"></form>
        <form name="form3" action="/in">)" +
                   account + "</form>"),
              psBetLogin);
    EXPECT_FALSE(succeeds("btnlogin"));
    EXPECT_EQ(fieldValue(u"FORM1", u"i"), "12345678");
    EXPECT_EQ(fieldValue(u"FORM2", u"p"), "4321");
    EXPECT_EQ(fieldValue(u"form2", u"p"), "");
    EXPECT_EQ(fieldValue(u"form3", u"u"), "");
    EXPECT_FALSE(succeeds("busy"));
    settle();
    EXPECT_THAT(sentTo(u"/in"), IsEmpty());
}

// The site's second page may hold frames, of its own or of another site. Each frame's document is recognised
// as well, and may be so before the page has loaded; the page is logged in all the same, once.
TEST_F(Login, TheSecondStepIsTakenOnAPageWithFrames)
{
    demo::PracticeServer stranger{0, "127.0.0.2"};
    for (demo::PracticeServer* site : {&server, &stranger})
        site->mountPage("/banner", "<title>banner</title>");
    const QStringList rows[] = {
        {},
        {"/banner"},
        {stranger.url("/banner")},
        {"/banner", stranger.url("/banner")},
    };
    for (const QStringList& frames : rows) {
        SCOPED_TRACE(frames.join(' ').toStdString());
        const demo::betting::Site site(server, {.loginFrames = frames});
        call("Navigate_BetLogin");
        ASSERT_EQ(nextPage(), psBetLogin);
        ASSERT_EQ(follow("btnlogin"), psBetLogin);
        // A frame of the login page that finishes once the next page has begun reads that page half made.
        PGstate page = psBetLogin;
        while (page == psBetLogin || page == psAnother)
            page = nextPage();
        EXPECT_EQ(page, psBetInfo);
        settle();
        EXPECT_EQ(site.loginAttempts(), 1);
    }
    // The site's own frames load. The first page has been filled in, so the site's later pages frame no other
    // site.
    EXPECT_EQ(server.requestsTo(u"/banner").size(), 2);
    EXPECT_THAT(stranger.requests(), IsEmpty());
}

} // namespace
} // namespace zq::wagerlink
