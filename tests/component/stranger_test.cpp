#include "tests/component/host.h"

// Credentials and votes go to the trusted sites alone, whatever page is loaded when a member acts and
// wherever its forms point. The stranger is a server at another loopback address, which records all it gets.
namespace zq::wagerlink {
namespace {

using test::errorOf;
using testing::IsEmpty;

class Stranger : public HostTest {
protected:
    static constexpr const char* secrets[] = {"AB12CD34", "12345678", "4321", "9876"};

    Stranger()
    {
        server.mount("/away", [this](const demo::Request& request) {
            return demo::Reply{.status = 302, .location = stranger.url(request.field(u"to"))};
        });
        server.mountPage("/vote", "<title>IPAT　投票結果</title>");
    }

    // Every kind of form that asks for a credential or carries a vote, all sending to the path.
    static QString everyForm(const QString& heading, const QString& action = "/catch")
    {
        return QString(R"(%1
            <form name="FORM1" method="post" action="%2"><input name="inetid"><input name="i"><input name="p">
            <input name="r"><input type="hidden" name="u"></form>
            <form name="FORM3" method="post" action="%2"><input name="r"><input name="u"><input name="i">
            <input name="p"></form>
            <form name="f" method="post" action="%2"><input name="i"></form>
            <form name="s" method="post" action="%2"><input name="i"><input name="p"><input name="r">
            <input name="s"><input type="hidden" name="u"><input type="submit" value="投    票"></form>)")
            .arg(heading, action);
    }

    // A page's fault reaches the host from this one, and a vote that went out is never one.
    bool votes()
    {
        bool voted = false;
        errorOf([&] { voted = succeeds("BetConfPackage", {500}); });
        return voted;
    }

    // Tries every member that fills in a credential or sends one or a vote. Each must find nothing to do.
    void tryEveryMember()
    {
        for (const char* member :
             {"setIDPass", "setBetConfilm_IDPass", "btnlogin", "prcBetting", "btnBetting"})
            EXPECT_FALSE(succeeds(member)) << member;
        EXPECT_FALSE(votes());
        EXPECT_FALSE(succeeds("busy"));
    }

    // Nothing of the user's reached the stranger, by any request at all.
    void expectNothingReachedTheStranger()
    {
        settle();
        for (const demo::Request& request : stranger.requests())
            for (const auto& [name, value] : request.fields)
                for (const char* secret : secrets)
                    EXPECT_FALSE(value.contains(secret))
                        << request.path.toStdString() << ' ' << name.toStdString();
        EXPECT_THAT(stranger.requestsTo(u"/catch"), IsEmpty());
        EXPECT_THAT(sentTo(u"/catch"), IsEmpty());
    }

    demo::PracticeServer stranger{0, "127.0.0.2"};
};

// The page object was made on a trusted page; the page then moved on by itself to one that shows no heading.
TEST_F(Stranger, GetsNothingFromAPageObjectMadeOnATrustedPageThatMovedAway)
{
    stranger.mountPage("/",
                       everyForm("<title>他所</title>") + R"(<form name="FORM2"><input name="p"></form>)");
    const QString leave = "<script>onload = () => setTimeout(() => location = '%1', 0)</script>";
    for (const QString& heading :
         {u"IPAT　ログイン"_s, u"IPAT　合計金額入力"_s, u"<title>IPAT　照会ログイン</title>"_s,
          u"<title>IPAT馬券道場メインメニュー</title>"_s}) {
        SCOPED_TRACE(heading.toStdString());
        ASSERT_NE(show(everyForm(heading, "/vote") + leave.arg(stranger.url())), psAnother);
        ASSERT_EQ(nextPage(), psAnother);
        ASSERT_EQ(call("state"), Variant("他所"));
        tryEveryMember();
    }
    expectNothingReachedTheStranger();
}

TEST_F(Stranger, IsNotTrustedForBeingNavigatedTo)
{
    const QString dummy = R"(<title>投票ログインダミー</title>
        <form name="FORM1" method="post" action="/catch"><input name="inetid"></form>)";
    stranger.mountPage("/dummy", dummy);
    stranger.mountPage("/pw_080_i.cgi",
                       everyForm("IPAT　ログイン") + R"(<form name="FORM2"><input name="p"></form>)");
    stranger.mountPage("/", everyForm("IPAT　ログイン"));
    stranger.mountPage("/confirm", everyForm("IPAT　合計金額入力"));
    stranger.mountPage("/inquiry", everyForm("<title>IPAT　照会ログイン</title>"));
    stranger.mountPage("/info", "<title>IPAT情報</title><p></p><p>IPAT情報ログイン</p>" + everyForm(""));

    for (const char* path : {"/dummy", "/pw_080_i.cgi", "/", "/confirm", "/inquiry", "/info"}) {
        SCOPED_TRACE(path);
        call("Navigate", {stranger.url(path)});
        nextPage();
        EXPECT_EQ(call("strUrl"), Variant(stranger.url(path)));
        tryEveryMember();
    }
    expectNothingReachedTheStranger();

    // An address that the host assigns is trusted.
    link->assign("strUrl", stranger.url("/elsewhere"));
    call("Navigate", {stranger.url("/dummy")});
    EXPECT_EQ(nextPage(), psAnother);
    ASSERT_TRUE(test::waitUntil([&] { return !stranger.requestsTo(u"/catch").isEmpty(); }));
    EXPECT_EQ(stranger.requestsTo(u"/catch").value(0).field(u"inetid"), "AB12CD34");
}

// A page of a trusted site may still name the stranger, in its forms or in its base.
TEST_F(Stranger, GetsNothingFromATrustedPageThatSendsItsFormsThere)
{
    const QString base = "<base href=\"" + stranger.url() + "\">";
    const QString pages[] = {
        everyForm("IPAT　ログイン", stranger.url("/catch")),
        everyForm("IPAT　ログイン", stranger.url("/catch")) + R"(<form name="FORM2"><input name="p"></form>)",
        base + everyForm("IPAT　ログイン", "catch"),
        base + everyForm("IPAT　ログイン", "catch") + R"(<form name="FORM2"><input name="p"></form>)",
        everyForm("IPAT　合計金額入力", stranger.url("/catch")),
        base + everyForm("IPAT　合計金額入力", "catch"),
        base + everyForm("IPAT　合計金額入力", server.url("/vote")),
        everyForm("<title>IPAT　照会ログイン</title>", stranger.url("/catch")),
        base + everyForm("<title>IPAT　照会ログイン</title>", "catch"),
        base + everyForm("<title>IPAT馬券道場メインメニュー</title>", "catch"),
        everyForm("<title>IPAT情報</title><p></p><p>IPAT情報ログイン</p>", stranger.url("/catch")),
    };
    for (const QString& page : pages) {
        SCOPED_TRACE(page.left(120).toStdString());
        show(page);
        if (page.contains(u"/vote")) {
            // Its own form goes home, but the direct vote would go to the base.
            EXPECT_FALSE(succeeds("prcBetting"));
        } else {
            tryEveryMember();
        }
    }
    expectNothingReachedTheStranger();
}

// The page's handler is the page's, but it must not take a vote elsewhere either.
TEST_F(Stranger, GetsNoVoteThatAHandlerAimsAtIt)
{
    const QString confirmation = R"(IPAT　合計金額入力
        <form name="s" method="post" action="/vote" onsubmit="%1">
        <input name="i"><input name="p"><input name="r"><input name="s"><input type="hidden" name="u">
        <input type="submit" value="投    票"></form>)";
    const QString elsewhere = stranger.url("/catch");
    const QString handlers[] = {
        "this.action = '" + elsewhere + "'",
        "this.action = '" + elsewhere + "'; this.submit(); return false",
        "fetch('" + elsewhere +
            "', {method: 'POST', body: new URLSearchParams(new FormData(this))}); return false",
        "const x = new XMLHttpRequest(); x.open('POST', '" + elsewhere +
            "'); x.send(new URLSearchParams(new FormData(this)))",
        "navigator.sendBeacon('" + elsewhere + "', new URLSearchParams(new FormData(this))); return false",
    };
    for (const QString& handler : handlers) {
        SCOPED_TRACE(handler.toStdString());
        ASSERT_EQ(show(confirmation.arg(handler)), psBetConfirm);
        EXPECT_FALSE(votes());
    }
    expectNothingReachedTheStranger();
}

TEST_F(Stranger, GetsNothingThroughARedirectOrAFrame)
{
    stranger.mountPage("/confirm", everyForm("IPAT　合計金額入力"));
    stranger.mountPage("/inquiry", everyForm("<title>IPAT　照会ログイン</title>"));
    stranger.mountPage("/login", everyForm("IPAT　ログイン"));
    // The stranger frames a page of the trusted site, and the heading shows through.
    server.mountPage("/framed", everyForm("IPAT　合計金額入力", "/vote"));
    stranger.mountPage("/frames", "<title>IPAT　合計金額入力</title><iframe src=\"" + server.url("/framed") +
                                      "\"></iframe>" + everyForm(""));

    for (const char* path : {"/confirm", "/inquiry", "/login"}) {
        SCOPED_TRACE(path);
        EXPECT_NE(open(u"/away?to=%1"_s.arg(path)), psAnother);
        tryEveryMember();
    }
    call("Navigate", {stranger.url("/frames")});
    EXPECT_EQ(nextPage(), psBetConfirm);
    EXPECT_EQ(nextPage(), psBetConfirm);
    tryEveryMember();
    expectNothingReachedTheStranger();
    EXPECT_THAT(sentTo(u"/vote"), IsEmpty());
}

} // namespace
} // namespace zq::wagerlink
