#include "tests/component/host.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>

#include <future>

namespace zq::wagerlink {
namespace {

using test::errorOf;
using test::waitUntil;
using testing::ElementsAre;
using testing::IsEmpty;
using Facade = HostTest;

const QString dummyLogin = R"(<title>投票ログインダミー</title>
    <form name="FORM1" method="post" action="%1"><input name="inetid"></form>)";

TEST_F(Facade, WithoutAPageEachMemberGivesItsFailureValue)
{
    const std::pair<const char*, Variant> answers[] = {
        {"state", ""},         {"PGstate", psAnother}, {"btnlogin", false},    {"btnGoInqLogin", false},
        {"OddsWin", nullptr},  {"Balance", nullptr},   {"JouCD", ""},          {"RaceNo", 0},
        {"GetPivotHorse", -1}, {"btnInformation", {}}, {"strBetLoginUrl", ""}, {"check", {}},
    };
    for (const auto& [member, answer] : answers)
        EXPECT_EQ(call(member), answer) << member;
    EXPECT_EQ(call("RaceDataText", {0}), Variant("False"));
    EXPECT_EQ(errorOf([&] { call("PayBackRaces"); }), errors::NoObject);
    EXPECT_EQ(errorOf([&] { call("BetConfPackage", {100}); }), errors::NoObject);
    EXPECT_EQ(errorOf([&] { call("PASS_NO"); }), errors::NoSuchMember);
    EXPECT_EQ(errorOf([&] { call("btnGoBack"); }), errors::BrowserFailure);
}

TEST_F(Facade, AMemberThatThePageLacksFailsQuietlyOrWith438)
{
    ASSERT_EQ(show(R"(IPAT　ログイン<form name="FORM1"><input name="inetid"></form>)"), psBetLogin);
    EXPECT_FALSE(succeeds("setJou", {"05", "土"}));
    EXPECT_EQ(errorOf([&] { call("PayBackRaces"); }), errors::NoSuchMember);
    EXPECT_EQ(errorOf([&] { call("BetConfPackage", {100}); }), errors::NoSuchMember);
    EXPECT_EQ(fieldValue(u"FORM1", u"inetid"), "AB12CD34");

    link->assign("PASS_NO", "");
    EXPECT_FALSE(succeeds("BetConfPackage", {100}));
}

TEST_F(Facade, KeepsAndRestoresItsAddresses)
{
    EXPECT_EQ(call("strUrl"), Variant(server.url("/")));
    call("Navigate_InfoLogin");
    nextPage();
    EXPECT_EQ(call("strInfoLoginUrl"), Variant(server.url("/info/login.html")));

    link->assign("strBetLoginUrl", server.url("/elsewhere"));
    call("Navigate_BetLogin");
    nextPage();
    link->assign("strBetLoginUrl", "");
    call("Navigate_BetLogin");
    nextPage();
    EXPECT_EQ(call("strBetLoginUrl"), Variant(server.url("/")));

    open("/again");
    call("Navigate");
    EXPECT_TRUE(succeeds("busy"));
    nextPage();
    link->assign("strUrl", "");
    call("Navigate");
    EXPECT_FALSE(succeeds("busy"));

    QStringList paths;
    for (const demo::Request& request : server.requests())
        paths << request.path;
    EXPECT_THAT(paths, ElementsAre("/info/login.html", "/elsewhere", "/", "/again", "/again"));
}

TEST_F(Facade, RecognisesPagesByHeadingAndThenByTitle)
{
    const struct {
        const char* html;
        PGstate state;
        const char* servedBy; // empty when the former page object stays
    } cases[] = {
        {"<p>IPAT　投票メニュー<p>IPAT　ログイン", psBetLogin, "pageBetLogin"},
        {"<title>JRA IPAT</title><h1>IPAT　お知らせ</h1>", psBetInfo, "pageBetInfo"},
        {"<title>IPAT お知らせ</title>", psBetInfo, "pageBetInfo"},
        {"<title>IPAT　投票入力</title>IPAT ログイン", psBetInput, "pageBetInput"},
        {"<title>JRA IPAT</title>IPAT　投票結果", psInqBetResult, "pageInqBetResult"},
        {"IPAT　投票結果", psAnother, ""},
        {"<title>IPAT　投票結果</title>", psBetResult, "pageBetResult"},
        {"IPAT　前日受付番号照会結果", psInqBetNo, "pageInqBetNo"},
        {"IPAT　前日投票内容照会結果", psInqBetResult, "pageInqBetResult"},
        {"<title>IPAT馬券道場メインメニュー</title>", psDojoMenu, "pageDojoMenu"},
        {"<title>IPAT馬券道場昇段チャレンジ投票入力</title>", psDojo_SD_INPUT, ""},
        {"<script>// IPAT　ログイン</script>ＩＰＡＴ　ログイン", psAnother, ""},
        {"<title>投票ログインダミー</title>no form", psAnother, ""},
        {"<title>JRA IPAT</title><body onload='document.body.remove()'>", psAnother, ""},
    };
    for (const auto& [html, state, servedBy] : cases) {
        SCOPED_TRACE(html);
        const Ref<Page> former = link->currentPage();
        EXPECT_EQ(show(html), state);
        EXPECT_EQ(call("PGstate"), Variant(state));
        EXPECT_STREQ(link->currentPage() == former ? "" : link->currentPage()->classInfo().name(), servedBy);
    }
    EXPECT_EQ(call("state"), Variant("JRA IPAT"));
}

TEST_F(Facade, TheFormerPageObjectWorksOnAnUnrecognisedPage)
{
    ASSERT_EQ(show("IPAT　お知らせ"), psBetInfo);
    EXPECT_FALSE(succeeds("btnOK"));
    ASSERT_EQ(show(R"(<form name="FORM1" action="/ok"></form>)"), psAnother);
    follow("btnOK");
    EXPECT_EQ(sentTo(u"/ok").size(), 1);
}

TEST_F(Facade, GoesToTheInquiriesOnlyFromTheBetMenuAndByTheFormsExactName)
{
    const QString menu = R"(<title>%1</title>
        <form name="syoent" action="/wrong"><input name="f" value="case"></form>
        <form name="SyoEnt" action="/inquiry"><input name="f" value="first"></form>
        <form name="SyoEnt" action="/inquiry"><input name="f" value="second"></form>)";
    ASSERT_EQ(show(menu.arg("IPAT　投票入力")), psBetInput);
    EXPECT_FALSE(succeeds("btnGoInqLogin"));
    ASSERT_EQ(show(menu.arg("IPAT　投票メニュー")), psBetMenu);
    EXPECT_TRUE(succeeds("btnGoInqLogin"));
    settle();
    // Both forms go out in one piece, so the browser is left with the last.
    EXPECT_THAT(sentTo(u"/inquiry"), ElementsAre("f=second"));
    EXPECT_THAT(sentTo(u"/wrong"), IsEmpty());
}

TEST_F(Facade, AFaultInTheSecondLoginStepStillRaisesTheEvent)
{
    ASSERT_EQ(show("IPAT　お知らせ"), psBetInfo);
    const Ref<Page> former = link->currentPage();
    server.mountPage("/pw_080_i.cgi", R"(IPAT　ログイン<form name="FORM2"></form>)");
    EXPECT_EQ(open("/pw_080_i.cgi"), psAnother);
    EXPECT_EQ(link->currentPage(), former);
}

TEST_F(Facade, AFrameThatLoadsAheadOfTheFormsDoesNotUseUpTheLoginStep)
{
    server.mountPage("/pw_080_i.cgi",
                     R"(IPAT　ログイン<iframe src="/banner"></iframe><script src="/slow"></script>
        <form name="FORM2"><input name="p"></form>
        <form name="FORM3" action="/in"><input name="r"><input name="u"><input name="i"><input name="p"></form>)");
    {
        std::promise<void> release;
        const auto atEnd = qScopeGuard([&] { release.set_value(); });
        server.mount("/slow", [released = release.get_future().share()](const demo::Request&) {
            released.wait();
            return demo::Reply{};
        });
        EXPECT_EQ(open("/pw_080_i.cgi"), psBetLogin);
    }
    EXPECT_TRUE(waitUntil([&] { return !sentTo(u"/in").isEmpty(); }));
}

TEST_F(Facade, APageWhoseRendererDiesLeavesNoDocumentAndTheFormerPageObject)
{
    ASSERT_EQ(show("IPAT　お知らせ"), psBetInfo);
    const Ref<Page> former = link->currentPage();
    call("Navigate", {"chrome://kill"});
    EXPECT_EQ(nextPage(), psNothing);
    EXPECT_EQ(call("PGstate"), Variant(psNothing));
    EXPECT_EQ(link->currentPage(), former);
    EXPECT_FALSE(succeeds("btnOK"));
    EXPECT_EQ(show("IPAT　投票メニュー"), psBetMenu);
}

TEST_F(Facade, ARefusedConnectionIsAnUnrecognisedPage)
{
    const QString nobody = demo::PracticeServer().url();
    call("Navigate", {nobody});
    EXPECT_EQ(nextPage(), psAnother);
}

TEST_F(Facade, AnswersTheDummyLoginOnceForEachNavigation)
{
    server.mountPage("/dummy", dummyLogin.arg("/dummy"));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(open("/dummy"), psAnother);
        EXPECT_EQ(nextPage(), psAnother);
        EXPECT_FALSE(succeeds("busy"));
    }
    settle();
    EXPECT_THAT(sentTo(u"/dummy"), ElementsAre("", "inetid=AB12CD34", "", "inetid=AB12CD34"));
}

// The step has its one try on the first dummy page, even one that lacks the form; one that moves on by itself
// to another is not answered.
TEST_F(Facade, SpendsTheDummyLoginStepOnAPageWithoutTheForm)
{
    server.mountPage("/dummy", dummyLogin.arg("/dummy"));
    server.mountPage("/bare",
                     "<title>投票ログインダミー</title>no form<script>onload = () => setTimeout(() => "
                     "location = '/dummy', 0)</script>");
    EXPECT_EQ(open("/bare"), psAnother);
    EXPECT_EQ(nextPage(), psAnother);
    settle();
    EXPECT_THAT(sentTo(u"/dummy"), ElementsAre(""));
}

TEST_F(Facade, DoesNotAnswerTheDummyLoginOfAStranger)
{
    demo::PracticeServer stranger;
    stranger.mountPage("/", dummyLogin.arg("/catch"));
    server.mount("/away", [&](const demo::Request&) {
        return demo::Reply{.status = 302, .location = stranger.url()};
    });
    ASSERT_EQ(show("IPAT　お知らせ"), psBetInfo);

    EXPECT_EQ(open("/away"), psAnother);
    EXPECT_EQ(fieldValue(u"FORM1", u"inetid"), "");
    settle();
    EXPECT_THAT(stranger.requestsTo(u"/catch"), IsEmpty());

    // A site that the host itself names is no stranger.
    link->assign("strInfoLoginUrl", stranger.url("/login.html"));
    open("/away");
    nextPage();
    EXPECT_EQ(stranger.requestsTo(u"/catch").size(), 1);
}

TEST_F(Facade, GivesAStrangerThatWearsTheSitesHeadingNoCredential)
{
    demo::PracticeServer stranger;
    stranger.mountPage("/", R"(<p>IPAT　合計金額入力</p>
        <form name="s" method="post" action="/catch"><input name="i"><input name="p"><input name="r">
        <input name="s"><input type="submit" value="投    票"></form>)");
    server.mount("/away", [&](const demo::Request&) {
        return demo::Reply{.status = 302, .location = stranger.url()};
    });

    EXPECT_EQ(open("/away"), psBetConfirm);
    succeeds("BetConfPackage", {100});
    settle();
    for (const demo::Request& request : stranger.requestsTo(u"/catch"))
        for (const auto& [name, value] : request.fields)
            EXPECT_TRUE(name == u"s" || value.isEmpty()) << name.toStdString() << '=' << value.toStdString();
}

TEST(TrustedSites, TrustOnlyTheirOwnPagesAndTheChosenOrigins)
{
    TrustedSites sites({"https://bet.example/", "https://shared.example/info/"});
    sites.choose(TrustedSites::Chosen::Url, "http://mirror.example/start.html");
    sites.choose(TrustedSites::Chosen::BetLoginUrl, "file:///pages/login.html");
    sites.choose(TrustedSites::Chosen::InfoLoginUrl, "data:,x");
    const std::pair<const char*, bool> cases[] = {
        {"https://bet.example:443/a/b?c", true},
        {"https://bet.example/a/../b", true},
        {"http://bet.example/", false},
        {"https://bet.example:8443/", false},
        {"https://bet.example.evil.example/", false},
        {"https://bet.example@evil.example/", false},
        {"HTTPS://BET.Example/a", true},
        {"https://shared.example/info/x", true},
        // A root's path is no boundary: the engine keeps none within an origin.
        {"https://shared.example/info/../x", true},
        {"https://shared.example/information", true},
        {"http://mirror.example/other", true},
        {"http://mirror.example:8080/other", false},
        {"file:///pages/login.html?x", true},
        {"file:///pages/login.html.x", false},
        {"file:///pages/other.html", false},
        {"data:,x", false},
        {"about:blank", false},
        {"", false},
    };
    for (const auto& [page, trusted] : cases)
        EXPECT_EQ(sites.trusts(page), trusted) << page;

    // Choosing another address forgets the former one.
    sites.choose(TrustedSites::Chosen::Url, "");
    EXPECT_FALSE(sites.trusts("http://mirror.example/other"));
}

TEST_F(Facade, EventsComeOnlyWhileTheHostProcessesMessages)
{
    ASSERT_EQ(show(R"(IPAT　お知らせ<form name="FORM1" action="/ok"></form>)"), psBetInfo);
    QStringList events;
    link->advise([&](EventId event, std::span<const Variant> arguments) {
        events << u"%1:%2"_s.arg(event).arg(arguments[0].toLong());
    });
    bool timerFired = false;
    QTimer::singleShot(0, [&] { timerFired = true; });

    // Reading the page lets the engine run, so the next page loads while we keep calling.
    ASSERT_TRUE(succeeds("btnOK"));
    while (succeeds("busy"))
        errorOf([&] { fieldValue(u"FORM1", u"none"); });
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(timerFired);

    nextPage();
    EXPECT_THAT(events, ElementsAre("1:99", "2:0"));
}

TEST_F(Facade, AHandlerThatSleepsReceivesTheNextPage)
{
    server.mountPage("/menu", "IPAT　投票メニュー");
    std::optional<PGstate> afterSleep;
    link->advise([&](EventId event, std::span<const Variant> arguments) {
        if (event != HTMLDocumentComplete || arguments[0] != Variant(psBetInfo))
            return;
        EXPECT_TRUE(succeeds("btnOK"));
        call("fsleep", {0});
        EXPECT_THAT(pages, ElementsAre(psBetInfo));

        QElapsedTimer slept;
        slept.start();
        while (pages.size() < 2 && slept.elapsed() < 30'000)
            call("fsleep", {1});
        EXPECT_GE(slept.elapsed(), 999);
        afterSleep = pages.back();
    });
    show(R"(IPAT　お知らせ<form name="FORM1" action="/menu"></form>)");
    EXPECT_EQ(afterSleep, psBetMenu);
}

TEST_F(Facade, AHandlerMayReleaseItAndAnotherMayFollow)
{
    server.mountPage("/menu", R"(IPAT　投票メニュー<script>Mg = new Array("1570102113");</script>)");
    link = nullptr;
    const int objects = Object::liveCount();

    for (const EventId fatal : {HTMLDownloadComplete, HTMLDocumentComplete}) {
        Variant days;
        auto facade = make<clsWagerlink>();
        facade->advise([&](EventId event, auto) {
            if (event != fatal)
                return;
            facade->call("PrepareKaisaiData");
            days = facade->call("colKaisai");
            facade = nullptr;
        });
        facade->call("Navigate", {server.url("/menu")});
        ASSERT_TRUE(waitUntil([&] { return !facade; }));
        if (fatal == HTMLDocumentComplete) {
            EXPECT_THAT(describeEach(days, {"JouMei"}), ElementsAre("東京"));
        }
    }
    EXPECT_EQ(Object::liveCount(), objects);
}

TEST_F(Facade, TwoSideBySideShareNothing)
{
    server.mount("/enter", [](const demo::Request&) {
        return demo::Reply{.html = "IPAT　投票メニュー", .cookies = {{"session", "first"}}};
    });
    ASSERT_EQ(open("/enter"), psBetMenu);

    server.mountPage("/notice", "IPAT　お知らせ");
    const auto other = make<clsWagerlink>();
    other->call("Navigate", {server.url("/notice")});
    ASSERT_TRUE(waitUntil([&] { return other->call("PGstate") == Variant(psBetInfo); }));
    EXPECT_THAT(server.requestsTo(u"/notice").first().cookies, IsEmpty());
    EXPECT_EQ(call("PGstate"), Variant(psBetMenu));
    EXPECT_THAT(pages, IsEmpty());
}

TEST_F(Facade, HandsOutItsWindowAndTheBrowserForPageObjectsOfTheHost)
{
    const Ref<Object> window = call("frmBrowser").toObject();
    const std::pair<QString, float> measures[] = {
        {"Top", 300}, {"Left", 600}, {"Width", 9000}, {"Height", 7500}};
    for (const auto& [measure, twips] : measures)
        link->assign("frmWB_" + measure, twips);
    for (const auto& [measure, twips] : measures) {
        EXPECT_EQ(call("frmWB_" + measure), Variant(twips));
        EXPECT_EQ(window->call(measure), Variant(twips));
    }

    show(R"(<title>notice</title>IPAT　お知らせ<form name="FORM1" action="/ok"></form>)");
    EXPECT_EQ(describe(window, {"Visible", "Caption"}), "False|notice");
    call("frmShow");
    EXPECT_EQ(window->call("Visible"), Variant(true));
    call("frmHide");
    EXPECT_EQ(window->call("Visible"), Variant(false));

    const Ref<Object> own = link->currentPage()->classInfo().create();
    EXPECT_EQ(errorOf([&] { own->call("btnOK"); }), errors::NoObject);
    own->call("setDocument", {window->call("brwWebBrowser")});
    EXPECT_EQ(own->call("btnOK"), Variant(true));
    nextPage();
    EXPECT_EQ(sentTo(u"/ok").size(), 1);
}

} // namespace
} // namespace zq::wagerlink
