#include "demo/info_site/info_site.h"
#include "tests/component/bettor.h"

#include <atomic>
#include <future>
#include <semaphore>
#include <thread>

// One call, one vote: never none that is reported as sent, and never two.
namespace zq::wagerlink {
namespace {

using namespace std::chrono_literals;
using demo::betting::Site;
using test::errorOf;
using test::waitUntil;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Voting : public BettorTest {
protected:
    static QString confirmation(const QString& onsubmit, const QString& more = {})
    {
        return QString(R"(IPAT　合計金額入力
            <form name="s" method="post" action="/vote" onsubmit="%1">
            <input name="i"><input name="p"><input name="r"><input name="s"><input type="hidden" name="u">
            <input type="submit" id="button" value="投    票"></form>%2)")
            .arg(onsubmit, more);
    }

    void SetUp() override { server.mountPage("/vote", "<title>IPAT　投票結果</title>"); }
};

TEST_F(Voting, EachWayOfVotingSendsOneRequestEveryTime)
{
    logIn();
    for (int round = 0; round < 12; ++round) {
        reachConfirmation();
        if (round % 3 == 0) {
            ASSERT_EQ(follow("BetConfPackage", {300}), psBetResult);
        } else {
            ASSERT_TRUE(succeeds("setIDPass") && succeeds("setBetConfilm_Kingaku", {300}));
            ASSERT_EQ(follow(round % 3 == 1 ? "btnBetting" : "prcBetting"), psBetResult);
        }
        ASSERT_THAT(site.votes(), SizeIs(round + 1));
    }
    settle();
    EXPECT_THAT(site.votes(), SizeIs(12));
}

// A handler's false has the last word, as for a person who presses the button; and the site gets one vote at
// most, by whatever way the handler sends it.
TEST_F(Voting, OneRequestAtMostWhateverThePagesHandlerDoes)
{
    // The site reads a form's fields as a browser sends them, not in parts.
    const QString formData = "{method: 'POST', body: new URLSearchParams(new FormData(this))}";
    const struct {
        QString onsubmit;
        QString more;
        bool sent;
    } variants[] = {
        {"", "", true},
        {"return true", "<script>function Node() {} var Element, Event = 1, Document = 2, URL</script>",
         true},
        {"return false", "", false},
        {"event.preventDefault()", "", false},
        {"this.submit(); return true", "", true},
        {"this.submit(); this.submit(); return false", "", true},
        {"this.submit(); alert('送信しました')", "", true},
        {"if (confirm('投票しますか')) this.submit(); return false", "", true},
        {"Promise.resolve().then(() => this.submit()); return false", "", false},
        {"setTimeout(() => this.submit(), 0); return false", "", false},
        {"if (!window.pressed) { pressed = true; button.click() }", "", true},
        {"copy.submit(); return false", "<form name=copy method=post action=/vote></form>", true},
        {"this.submit(); for (const end = Date.now() + 300; Date.now() < end;);", "", true},
        {"this.target = '_blank'", "", true},
        // The engine drops what is aimed at another window, since there is none; nothing went out.
        {"window.open('', 'result'); this.target = 'result'; this.submit(); return false", "", false},
        // A handler that fails without refusing leaves the form to go, as for a person's press.
        {"missing()", "", true},
        // A script's request sends nothing while the page is being worked, since the engine could follow its
        // redirect anywhere; the handler's false then leaves nothing to go.
        {"fetch(this.action, " + formData + "); return false", "", false},
        {"fetch(this.action, " + formData + ")", "", true},
        {"fetch(this.action, " + formData + "); fetch(this.action, " + formData + "); return false", "",
         false},
        {"fetch(this.action, " + formData + "); this.submit(); return false", "", true},
        {"const x = new XMLHttpRequest(); x.open('POST', this.action); x.send(new URLSearchParams(new "
         "FormData(this)));"
         "return false",
         "", false},
        {"navigator.sendBeacon(this.action, new URLSearchParams(new FormData(this))); return false", "",
         false},
        // The page's worker is the page's too.
        {"worker.postMessage(new URLSearchParams(new FormData(this)).toString()); return false",
         "<script>const worker = new Worker(URL.createObjectURL(new Blob([\"onmessage = m => fetch('/vote', "
         "{method: 'POST', body: m.data})\"])))</script>",
         false},
    };
    for (const auto& [onsubmit, more, sent] : variants) {
        SCOPED_TRACE(onsubmit.toStdString());
        const qsizetype before = sentTo(u"/vote").size();
        ASSERT_EQ(show(confirmation(onsubmit, more)), psBetConfirm);
        EXPECT_EQ(succeeds("BetConfPackage", {500}), sent);
        if (sent) {
            EXPECT_TRUE(waitUntil([&] { return sentTo(u"/vote").size() > before; }));
        }
        settle();
        EXPECT_THAT(sentTo(u"/vote").mid(before), SizeIs(sent ? 1 : 0));
        if (sent && more.isEmpty()) {
            EXPECT_THAT(sentTo(u"/vote").mid(before), ElementsAre("i=12345678&p=4321&r=9876&s=500&u="));
        }
    }
}

// The site as the host names it: its own root as the base, a host in upper case, an address on another port.
TEST_F(Voting, TheTrustedSiteVotesHoweverItsAddressIsWritten)
{
    demo::PracticeServer mirror;
    mirror.mountPage("/vote", "<title>IPAT　投票結果</title>");
    mirror.mountPage("/confirm", confirmation(""));
    const QString port = mirror.url().section(u':', 2).section(u'/', 0, 0);
    link->assign("strBetLoginUrl", "HTTP://LOCALHOST:" + port + "/");

    ASSERT_EQ(show("<base href=\"" + server.url() + "\">" + confirmation("")), psBetConfirm);
    EXPECT_EQ(follow("BetConfPackage", {500}), psBetResult);
    call("Navigate", {"http://localhost:" + port + "/confirm"});
    ASSERT_EQ(nextPage(), psBetConfirm);
    EXPECT_EQ(follow("BetConfPackage", {500}), psBetResult);
    settle();
    EXPECT_THAT(sentTo(u"/vote"), ElementsAre("i=12345678&p=4321&r=9876&s=500&u="));
    EXPECT_THAT(mirror.requestsTo(u"/vote"), SizeIs(1));
}

// Live sites answer a vote with a redirect to its result, so that a reload asks for the result alone.
TEST_F(Voting, TheSitesOwnRedirectOfAVoteIsFollowed)
{
    for (const int status : {301, 302, 303}) {
        SCOPED_TRACE(status);
        server.mount(u"/vote%1"_s.arg(status), [=](const demo::Request&) {
            return demo::Reply{.status = status, .location = "/vote"};
        });
        const qsizetype before = sentTo(u"/vote").size();
        ASSERT_EQ(show(confirmation("").replace("/vote", u"/vote%1"_s.arg(status))), psBetConfirm);
        EXPECT_EQ(follow("BetConfPackage", {500}), psBetResult);
        settle();
        EXPECT_THAT(sentTo(u"/vote%1"_s.arg(status)), ElementsAre("i=12345678&p=4321&r=9876&s=500&u="));
        EXPECT_THAT(sentTo(u"/vote").mid(before), ElementsAre(""));
    }
}

// A press may send one request, also when the page's handler sends a copy into a frame of its own.
TEST_F(Voting, APressSendsOneVoteIntoWhicheverWindow)
{
    ASSERT_EQ(show(confirmation("copy.submit()",
                                "<iframe name=inner></iframe><form name=copy method=post action=/vote "
                                "target=inner><input name=copy value=1></form>")),
              psBetConfirm);
    EXPECT_TRUE(succeeds("BetConfPackage", {500}));
    settle();
    EXPECT_THAT(sentTo(u"/vote"), SizeIs(1));
}

// The vote reaches the gate late when the page is slow to let itself be left, and must still be counted.
TEST_F(Voting, AVoteThatIsSlowToStartIsCountedAsSent)
{
    for (
        const QString& slow :
        {u"addEventListener('beforeunload', () => { for (const end = Date.now() + 300; Date.now() < end;); })"_s,
         u"addEventListener('pagehide', () => { for (const end = Date.now() + 300; Date.now() < end;); })"_s}) {
        SCOPED_TRACE(slow.toStdString());
        const qsizetype before = sentTo(u"/vote").size();
        ASSERT_EQ(show(confirmation("", "<script>" + slow + "</script>")), psBetConfirm);
        EXPECT_TRUE(succeeds("BetConfPackage", {500}));
        settle();
        EXPECT_THAT(sentTo(u"/vote").mid(before), SizeIs(1));
    }
}

// Nothing but the host sends a vote again: not the result page's own reload, nor its step through the
// history, whether it makes them as it is parsed, once it has loaded, or while the host goes elsewhere.
TEST_F(Voting, AResultPageThatReloadsItselfDoesNotVoteAgain)
{
    std::binary_semaphore slow{0};
    server.mount("/slow", [&](const demo::Request&) {
        (void)slow.try_acquire_for(std::chrono::seconds(5));
        return demo::Reply{.html = "<title>slow</title>"};
    });
    // Each page counts its tries where the test reads them, and leaves its title to the recognition. A hidden
    // page's timers are slowed down, its messages are not.
    const QString count = "const n = Number(sessionStorage.n ?? 0) + 1; sessionStorage.n = n; "
                          "tries.textContent = n;";
    const QString often = "const c = new MessageChannel(); let last = 0; c.port1.onmessage = () => { "
                          "if (performance.now() - last > 5) { last = performance.now(); " +
                          count + " location.reload() } c.port2.postMessage(0) }; c.port2.postMessage(0)";
    const struct {
        const char* what;
        QString script;
        // It has tried at least so often.
        int tries;
        // Then the host goes to a slow page of the site.
        bool hostNavigates = false;
    } pages[] = {
        {"once it has loaded",
         "const n = Number(sessionStorage.n ?? 0); sessionStorage.n = n + 1;"
         "setTimeout(() => { if (n === 0) location.reload(); else if (n === 1) history.go(0) }, 0);"
         "setTimeout(() => { if (n === 0) history.go(0); tries.textContent = n + 1 }, 50)",
         1},
        {"once as it is parsed", "if (!sessionStorage.n) { " + count + " location.reload() }", 1},
        {"again and again while the host goes elsewhere", often, 3, true},
    };
    const auto tries = [&] {
        try {
            return link->currentPage()->withDocument(
                [](const Document& page) { return page.body().innerText().toInt(); });
        } catch (const Error&) {
            return 0; // between two documents, with none to read
        }
    };
    for (const auto& [what, script, atLeast, hostNavigates] : pages) {
        SCOPED_TRACE(what);
        renewFacade();
        server.mountPage("/vote",
                         "<title>IPAT　投票結果</title><p id=tries></p><script>" + script + "</script>");
        const qsizetype before = sentTo(u"/vote").size();
        ASSERT_EQ(show(confirmation("")), psBetConfirm);
        ASSERT_EQ(follow("BetConfPackage", {500}), psBetResult);
        EXPECT_TRUE(waitUntil([&, atLeast = atLeast] { return tries() >= atLeast; }));
        if (hostNavigates) {
            // The page goes on trying while the host's request is out, until a try of it that is stopped ends
            // the host's navigation.
            call("Navigate", {server.url("/slow")});
            EXPECT_TRUE(waitUntil([&] { return !server.requestsTo(u"/slow").isEmpty(); }));
            const int triedBefore = tries();
            EXPECT_TRUE(waitUntil([&] { return tries() > triedBefore + 2 || !succeeds("busy"); }));
            slow.release();
        }
        settle();
        EXPECT_THAT(sentTo(u"/vote").mid(before), SizeIs(1));
    }
}

// The page after the result page steps back to it as it is parsed. What brought the result page was the vote,
// and the step would post it again.
TEST_F(Voting, TheNextPagesStepBackToTheResultPageDoesNotVoteAgain)
{
    server.mountPage("/vote",
                     "<title>IPAT　投票結果</title><script>if (!sessionStorage.n) { sessionStorage.n = 1;"
                     "onload = () => setTimeout(() => location = '/next', 0) }</script>");
    server.mountPage("/next", "<title>next</title><script>history.back()</script>");
    ASSERT_EQ(show(confirmation("")), psBetConfirm);
    ASSERT_EQ(follow("BetConfPackage", {500}), psBetResult);
    ASSERT_EQ(nextPage(), psAnother);
    settle();
    EXPECT_THAT(sentTo(u"/vote"), SizeIs(1));
}

// Once the user has logged in and voted, the site and the others still work as they mean to, though the site
// is kept to the trusted sites: it reads its data by fetch and talks on its own socket, the information site
// lets the user in, another site's page loads what it needs, and a new facade votes again.
TEST_F(Voting, TheSitesAndOthersWorkAfterTheLoginAndAVote)
{
    demo::PracticeServer other{0, "127.0.0.2"};
    server.mount("/data", [](const demo::Request&) {
        return demo::Reply{.html = "data 1", .headers = {{"Content-Type", "text/plain"}}};
    });
    server.mountPage("/reads", "<title>reads</title><script>fetch('/data').then(a => a.text())"
                               ".then(text => document.title = text)</script>");
    server.mountPage("/talks", "<title>talks</title><script>const s = new WebSocket('ws' + "
                               "location.origin.slice(4) + '/live'); s.onopen = () => s.send('ping');"
                               "s.onmessage = m => document.title = m.data</script>");
    other.mount("/own.js", [](const demo::Request&) {
        return demo::Reply{.html = "document.title = 'loaded'",
                           .headers = {{"Content-Type", "text/javascript"}}};
    });
    other.mountPage("/own", "<title>loading</title><script src=/own.js></script>");
    server.mount("/info/", demo::info::informationSite("AB12CD34", demo::info::sampleMeetings()));
    const auto titled = [&](const char* title) {
        return waitUntil([&] {
            return link->currentPage()->withDocument([](const Document& page) { return page.nameProp(); }) ==
                   title;
        });
    };
    logIn();
    reachConfirmation();
    ASSERT_EQ(follow("BetConfPackage", {300}), psBetResult);
    open("/reads");
    EXPECT_TRUE(titled("data 1"));
    open("/talks");
    EXPECT_TRUE(titled("ping"));
    call("Navigate_InfoLogin");
    ASSERT_EQ(nextPage(), psInfoLogin);
    EXPECT_EQ(follow("btnlogin"), psInfoMenu);
    call("Navigate", {other.url("/own")});
    nextPage();
    EXPECT_TRUE(titled("loaded"));
    renewFacade();
    logIn();
    reachConfirmation();
    EXPECT_EQ(follow("BetConfPackage", {300}), psBetResult);
    EXPECT_THAT(site.votes(), SizeIs(2));
}

// A sandboxed frame's document has no origin, so nothing that it sends tells whose it is. A filled page leads
// by its own link to one that holds such a frame, which posts a vote of its own once the press is over.
TEST_F(Voting, ASandboxedFrameOfAPressedPageSendsNoSecondVote)
{
    server.mountPage("/filled", confirmation("", R"(<script>const watching = setInterval(() => {
        if (!s.i.value) return; clearInterval(watching); location = '/framed' }, 5)</script>)"));
    const QString sandboxed = "<form method=post action='" + server.url("/vote") +
                              "'><input name=i value=again></form><script>onmessage = () => { "
                              "document.forms[0].submit(); parent.postMessage('tried', '*') }</script>";
    server.mountPage("/framed", QString(R"(IPAT　合計金額入力
        <form name="s" method="post" action="/vote" target="result">
        <input name="i"><input name="p"><input name="r"><input name="s"><input type="hidden" name="u">
        <input type="submit" value="投    票"></form>
        <iframe name="result"></iframe>
        <iframe id="sandboxed" sandbox="allow-scripts allow-forms" srcdoc="%1"></iframe>
        <script>document.getElementsByName('result')[0].onload = () => {
            if (frames.result.location.pathname === '/vote') sandboxed.contentWindow.postMessage('go', '*') };
        onmessage = () => document.title = 'tried'</script>)")
                                    .arg(sandboxed.toHtmlEscaped()));
    const auto page = [&](auto read) {
        return link->currentPage()->withDocument([&](const Document& document) { return read(document); });
    };
    call("Navigate", {server.url("/filled")});
    ASSERT_EQ(nextPage(), psBetConfirm);
    ASSERT_TRUE(succeeds("setIDPass"));
    ASSERT_TRUE(waitUntil([&] {
        return !succeeds("busy") && page([](const Document& d) { return d.url(); }).endsWith(u"/framed");
    }));
    EXPECT_TRUE(succeeds("BetConfPackage", {500}));
    ASSERT_TRUE(waitUntil([&] { return page([](const Document& d) { return d.nameProp(); }) == u"tried"; }));
    settle();
    EXPECT_THAT(sentTo(u"/vote"), ElementsAre("i=12345678&p=4321&r=9876&s=500&u="));
}

// What the page after a vote needs of its own site, it loads, though the page that was pressed still holds.
TEST_F(Voting, TheResultPageLoadsWhatItNeedsOfItsSite)
{
    server.mount("/result.js", [](const demo::Request&) {
        return demo::Reply{.html = "document.title = 'IPAT　投票結果'; addEventListener('load', () => "
                                   "fetch('/receipt.txt').then(answer => answer.text()).then(text => "
                                   "document.title = text))",
                           .headers = {{"Content-Type", "text/javascript"}}};
    });
    server.mount("/receipt.txt", [](const demo::Request&) {
        return demo::Reply{.html = "receipt 0001", .headers = {{"Content-Type", "text/plain"}}};
    });
    server.mountPage("/vote", "<title>loading</title>IPAT　投票結果<script src=/result.js></script>");
    ASSERT_EQ(show(confirmation("")), psBetConfirm);
    ASSERT_EQ(follow("BetConfPackage", {500}), psBetResult);
    EXPECT_EQ(call("state"), Variant("IPAT　投票結果"));
    EXPECT_TRUE(waitUntil([&] {
        return link->currentPage()->withDocument([](const Document& page) { return page.nameProp(); }) ==
               u"receipt 0001";
    }));
}

TEST_F(Voting, OneRequestWhenTheHandlerSubmitsIntoAFrame)
{
    show(confirmation("this.target = 'result'; this.submit(); this.target = ''",
                      "<iframe name=result></iframe>"));
    ASSERT_TRUE(succeeds("BetConfPackage", {500}));
    EXPECT_FALSE(succeeds("busy")) << "the page itself is being left";
    ASSERT_TRUE(waitUntil([&] { return !sentTo(u"/vote").isEmpty(); }));
    settle();
    EXPECT_THAT(sentTo(u"/vote"), SizeIs(1));
}

// Here the handler's own submission comes once ours is at the site, which has not answered yet.
TEST_F(Voting, OneRequestWhenTheHandlerSubmitsLater)
{
    const char* laterSubmissions[] = {"this.submit()", "document.copy.submit()", "button.click()",
                                      "fetch('/vote', {method: 'POST'})"};
    for (const QString later : laterSubmissions) {
        SCOPED_TRACE(later.toStdString());
        const auto arrived = std::make_shared<std::promise<void>>();
        const auto answer = std::make_shared<std::promise<void>>();
        const auto once = std::make_shared<std::once_flag>();
        server.mount("/arrived", [signal = arrived->get_future().share()](const demo::Request&) {
            signal.wait_for(std::chrono::seconds(30));
            return demo::Reply();
        });
        server.mount("/vote", [=, signal = answer->get_future().share()](const demo::Request&) {
            std::call_once(*once, [&] { arrived->set_value(); });
            signal.wait_for(std::chrono::seconds(30));
            return demo::Reply{"<title>IPAT　投票結果</title>"};
        });

        const qsizetype before = sentTo(u"/vote").size();
        // The page asks the site before anyone presses, and the handler sends again when it hears back.
        show(confirmation(
            "if (!window.armed) arrival.then(() => { armed = true; document.s.u.value = 'tried'; " + later +
                " }); return true",
            "<form name=copy method=post action=/vote></form>"
            "<script>arrival = fetch('/arrived')</script>"));
        ASSERT_TRUE(succeeds("BetConfPackage", {500}));
        EXPECT_TRUE(waitUntil([&] { return fieldValue(u"s", u"u") == u"tried"; }));
        answer->set_value();
        EXPECT_EQ(nextPage(), psBetResult);
        settle();
        EXPECT_THAT(sentTo(u"/vote").mid(before), SizeIs(1));
    }
}

// A host may end as soon as the member has answered True, and the vote must still reach the site: the release
// lets it go on until the site answers, or until the page's patience is over when the site never does.
TEST_F(Voting, AVoteReachesTheSiteWhenTheHostReleasesAtOnce)
{
    // The browser's patience with a page; the release waits no longer for a vote's answer.
    constexpr auto patience = std::chrono::seconds(20);
    const QString intoAFrame = confirmation("this.target = 'result'", "<iframe name=result></iframe>");
    const demo::Reply result{"<title>IPAT　投票結果</title>"};
    const demo::Reply dropped{.dropped = true};
    const demo::Reply redirected{.status = 303, .location = "/voted"};
    server.mountPage("/voted", "<title>IPAT　投票結果</title>");
    const struct {
        const char* site;
        QString page;
        demo::Reply answer;
        std::chrono::milliseconds after;
        int runs;
        QStringList sent;
        // Released once the browser is no longer busy, rather than at once.
        bool later = false;
    } rows[] = {
        {"answers after a moment", confirmation(""), result, 300ms, 5, {"/vote"}},
        {"answers into a frame after a moment", intoAFrame, result, 300ms, 3, {"/vote"}},
        {"redirects to the result after a moment",
         confirmation(""),
         redirected,
         300ms,
         2,
         {"/vote", "/voted"}},
        {"drops the connection after a moment", confirmation(""), dropped, 300ms, 2, {"/vote"}},
        {"drops the connection into a frame", intoAFrame, dropped, 300ms, 1, {"/vote"}},
        {"never answers", confirmation(""), result, 2min, 1, {"/vote"}},
        // The page stays, and what ends the vote is the end of its load.
        {"answers with no document", confirmation(""), demo::Reply{.status = 204}, 300ms, 1, {"/vote"}, true},
    };
    for (const auto& [kind, page, reply, after, runs, sent, later] : rows) {
        for (int run = 0; run < runs; ++run) {
            SCOPED_TRACE(kind);
            const auto answer = std::make_shared<std::promise<void>>();
            server.mount("/vote", [given = reply, delay = after,
                                   signal = answer->get_future().share()](const demo::Request&) {
                signal.wait_for(delay);
                return given;
            });
            renewFacade();
            ASSERT_EQ(show(page), psBetConfirm);
            const qsizetype before = server.requests().size();

            ASSERT_TRUE(succeeds("BetConfPackage", {500}));
            if (later) {
                ASSERT_TRUE(waitUntil([&] { return !succeeds("busy"); }));
            }
            const auto released = std::chrono::steady_clock::now();
            link = nullptr;
            // An answer ends the wait; without one, the patience does.
            const auto waited = std::chrono::steady_clock::now() - released;
            EXPECT_LT(waited, after < patience ? patience : patience + std::chrono::seconds(5));
            EXPECT_EQ(
                std::ranges::count_if(server.requests().mid(before),
                                      [](const demo::Request& request) { return request.path == u"/vote"; }),
                1);
            answer->set_value();

            // Whatever the released page might still send would come before a new facade's page.
            renewFacade();
            settle();
            QStringList arrived;
            for (const demo::Request& request : server.requests().mid(before))
                arrived << request.path;
            EXPECT_EQ(arrived, sent + QStringList{"/settled.html"});
        }
    }
}

// An answer that brings no document leaves the page standing, and a second vote may follow on it; the end of
// the first one's load must not end the wait for the second.
TEST_F(Voting, ASecondVoteOnAPageThatTheFirstAnswerLeftReachesTheSiteWhenTheHostReleasesAtOnce)
{
    const auto answered = std::make_shared<std::atomic<int>>(0);
    server.mount("/vote", [answered](const demo::Request&) {
        if (answered->fetch_add(1) == 0)
            return demo::Reply{.status = 204};
        std::this_thread::sleep_for(300ms);
        return demo::Reply{"<title>IPAT　投票結果</title>"};
    });
    ASSERT_EQ(show(confirmation("")), psBetConfirm);
    ASSERT_TRUE(succeeds("BetConfPackage", {500}));
    ASSERT_TRUE(waitUntil([&] { return !succeeds("busy") && sentTo(u"/vote").size() == 1; }));
    ASSERT_TRUE(succeeds("BetConfPackage", {500}));
    link = nullptr;
    EXPECT_THAT(sentTo(u"/vote"), SizeIs(2));
}

// While the release waits for the vote's answer, the page still runs: nothing else of it may go, not even to
// the site, which it could reach before by a socket or a frame. Its sender stamps what it makes with the
// clock, which the host shares, so that what it made after the release shows.
TEST_F(Voting, NothingElseOfAReleasedPageGoesWhileItsVoteIsAnswered)
{
    server.mount("/vote", [](const demo::Request&) {
        std::this_thread::sleep_for(300ms);
        return demo::Reply{"<title>IPAT　投票結果</title>"};
    });
    server.mountPage("/after", "");
    const QString sender = R"(<iframe name=sink></iframe><script>
        document.s.addEventListener('submit', () => {
            const channel = new MessageChannel();
            let last = 0;
            channel.port1.onmessage = () => {
                if (Date.now() > last + 40) {
                    last = Date.now();
                    const secret = '?t=' + last + '&i=' + document.s.i.value;
                    new WebSocket('ws://' + location.host + '/after' + secret);
                    frames.sink.location = '/after' + secret;
                }
                channel.port2.postMessage(0);
            };
            channel.port2.postMessage(0);
        })</script>)";
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        renewFacade();
        ASSERT_EQ(show(confirmation("", sender)), psBetConfirm);
        const qsizetype before = server.requests().size();
        ASSERT_TRUE(succeeds("BetConfPackage", {500}));
        const qint64 released = QDateTime::currentMSecsSinceEpoch();
        link = nullptr;

        QStringList late;
        int votes = 0;
        for (const demo::Request& request : server.requests().mid(before)) {
            votes += request.path == u"/vote";
            if (request.path == u"/after" && request.field(u"t").toLongLong() > released)
                late << request.method + u' ' + request.field(u"i");
        }
        EXPECT_EQ(votes, 1);
        EXPECT_THAT(late, IsEmpty());
    }
}

TEST_F(Voting, NoRequestWhenTheUserSaysNoOrTheHandlerFails)
{
    boxes->answer = [](const Message&) { return Answer::Cancel; };
    for (const char* onsubmit :
         {"return confirm('投票しますか')", "if (confirm('投票しますか')) this.submit(); return false",
          "this.remove()"}) {
        SCOPED_TRACE(onsubmit);
        ASSERT_EQ(show(confirmation(onsubmit)), psBetConfirm);
        EXPECT_FALSE(succeeds("btnBetting"));
        ASSERT_EQ(show(confirmation(onsubmit)), psBetConfirm);
        EXPECT_EQ(errorOf([&] { call("BetConfPackage", {500}); }), errors::BrowserFailure);
        settle();
        EXPECT_THAT(sentTo(u"/vote"), IsEmpty());
    }
}

// A host that is told False would vote again.
TEST_F(Voting, AVoteThatWentOutIsNeverReportedAsFailed)
{
    ASSERT_EQ(show(confirmation("this.submit(); missing()")), psBetConfirm);
    const bool reported = succeeds("btnBetting");
    settle();
    EXPECT_THAT(sentTo(u"/vote"), SizeIs(reported ? 1 : 0));
}

TEST_F(Voting, NothingIsSentFromAFormThatIsNotReady)
{
    ASSERT_EQ(show(confirmation("").replace("投    票", "投   票")), psBetConfirm);
    EXPECT_FALSE(succeeds("prcBetting"));
    ASSERT_TRUE(succeeds("setIDPass"));
    EXPECT_FALSE(succeeds("prcBetting")) << "there is no amount";
    EXPECT_FALSE(succeeds("BetConfPackage", {500})) << "there is no such button";
    link->assign("PASS_NO", "1111");
    EXPECT_FALSE(succeeds("prcBetting")) << "the page holds another password";

    // Only the first form of the name is filled in.
    ASSERT_EQ(show(confirmation("").replace(R"(<form name="s")",
                                            R"(<form name="s"><input name="p"></form><form name="s")")),
              psBetConfirm);
    EXPECT_FALSE(succeeds("setIDPass"));
    EXPECT_FALSE(succeeds("BetConfPackage", {500}));

    // A host told False would vote again, so a direct vote without its joined field must not go out.
    ASSERT_EQ(show(confirmation("").replace(R"(<input type="hidden" name="u">)", "")), psBetConfirm);
    ASSERT_TRUE(succeeds("setIDPass") && succeeds("setBetConfilm_Kingaku", {500}));
    EXPECT_FALSE(succeeds("prcBetting"));

    ASSERT_EQ(show(confirmation("").replace(R"(<input name="r">)", "")), psBetConfirm);
    EXPECT_EQ(errorOf([&] { call("BetConfPackage", {500}); }), errors::NoObject);
    EXPECT_EQ(fieldValue(u"s", u"p"), "1111");
    settle();
    EXPECT_THAT(sentTo(u"/vote") + sentTo(u"/pw_070_i.cgi"), IsEmpty());
}

// Blanks around what the page holds are forgiven, but the page's values are what is sent.
TEST_F(Voting, TheDirectVoteSendsThePagesOwnValues)
{
    ASSERT_EQ(show(confirmation("alert('not to be run')")
                       .replace(R"(<input name="i">)", R"(<input name="i" value=" 12345678 ">)")
                       .replace(R"(<input name="p">)", R"(<input name="p" value="4321">)")
                       .replace(R"(<input name="r">)", R"(<input name="r" value="9876 ">)")
                       .replace(R"(<input name="s">)", R"(<input name="s" value="  ">)")),
              psBetConfirm);
    EXPECT_FALSE(succeeds("prcBetting")) << "the amount is blank";
    ASSERT_TRUE(succeeds("setBetConfilm_Kingaku", {500}));
    link->assign("P_ARS_NO_ID", "9876 ");
    EXPECT_FALSE(succeeds("prcBetting")) << "only the page's blanks are forgiven";
    link->assign("P_ARS_NO_ID", "9876");
    ASSERT_TRUE(succeeds("prcBetting"));
    EXPECT_EQ(nextPage(), psBetLogin) << "the site does not know this visitor";
    settle();
    EXPECT_THAT(sentTo(u"/pw_070_i.cgi"),
                ElementsAre("i= 12345678 &p=4321&r=9876 &s=500&u= 12345678 43219876 "));
    EXPECT_THAT(sentTo(u"/vote"), IsEmpty());
    EXPECT_THAT(boxes->texts(), IsEmpty());
}

TEST_F(Voting, ADroppedConnectionEndsInAnEventAndIsNotRepeated)
{
    logIn();
    reachConfirmation();
    site.failNextVote(Site::Fault::DropConnection);
    EXPECT_EQ(follow("BetConfPackage", {300}), psAnother);
    EXPECT_FALSE(succeeds("btnBetting"));

    boxes->answer = [](const Message&) { return Answer::Cancel; };
    call("btnRefresh");
    EXPECT_THAT(boxes->shown, SizeIs(1));
    call("btnGoBack");
    nextPage();
    call("btnGoForward");
    nextPage();

    // The inquiry pages tell the host what became of it.
    ASSERT_EQ(open("/menu.cgi"), psBetMenu);
    reachInquiries();
    ASSERT_EQ(follow("btnGoInqBetNoToday"), psInqBetNo);
    ASSERT_TRUE(succeeds("PrepareData"));
    EXPECT_THAT(describeEach(call("colBetNos"), {"BetNo"}), ElementsAre("0001"));
    EXPECT_THAT(site.votes(), SizeIs(1));
}

TEST_F(Voting, AStalledVoteCanBeStoppedAndIsNotRepeated)
{
    logIn();
    reachConfirmation();
    site.failNextVote(Site::Fault::Stall);
    ASSERT_TRUE(succeeds("BetConfPackage", {300}));
    ASSERT_TRUE(waitUntil([&] { return !site.votes().isEmpty(); }));
    EXPECT_TRUE(succeeds("busy"));

    boxes->answer = [](const Message&) { return Answer::Cancel; };
    call("btnRefresh");
    call("btnStop");
    ASSERT_TRUE(waitUntil([&] { return !succeeds("busy"); }));
    site.resume();
    EXPECT_EQ(follow("btnGoBetInput"), psBetInput);
    settle();
    EXPECT_THAT(site.votes(), SizeIs(1));
}

// Enter on the question must not vote again, and where nobody could see it, the call must still return.
TEST_F(Voting, ReloadingAVoteAsksWithNoAsTheDefault)
{
    logIn();
    reachConfirmation();
    ASSERT_EQ(follow("BetConfPackage", {300}), psBetResult);
    boxes->answer = [](const Message&) { return Answer::Cancel; };
    call("btnRefresh");
    ASSERT_THAT(boxes->shown, SizeIs(1));
    EXPECT_EQ(boxes->shown[0].buttons, Message::Buttons::OkCancel);
    EXPECT_TRUE(boxes->shown[0].cautiousDefault);

    // This facade has no boxes of the host's, and off screen nobody can answer a box.
    const auto unseen = make<clsWagerlink>(SiteRoots{server.url("/"), server.url("/info/")});
    server.mountPage("/notice", R"(IPAT　お知らせ
        <form name="FORM1" method="post" action="/posted"><input name="a" value="1"></form>
        <script>onload = () => confirm('続けますか') || prompt('名前は') !== null || document.body.append('いいえ')
        </script>)");
    server.mountPage("/posted", "<title>posted</title>");
    unseen->call("Navigate", {server.url("/notice")});
    ASSERT_TRUE(waitUntil([&] { return unseen->call("PGstate") == Variant(psBetInfo); }));
    ASSERT_TRUE(waitUntil([&] {
        return unseen->currentPage()->withDocument(
            [](const Document& page) { return page.body().innerText().contains(u"いいえ"); });
    }));
    ASSERT_TRUE(unseen->call("btnOK").toBoolean());
    ASSERT_TRUE(waitUntil([&] { return unseen->call("state") == Variant("posted"); }));
    unseen->call("btnRefresh");
    EXPECT_FALSE(unseen->call("busy").toBoolean());
    settle();
    EXPECT_EQ(server.requestsTo(u"/posted").size(), 1);
}

TEST_F(Voting, WalkingTheHistoryAfterAVoteSendsNothing)
{
    logIn();
    reachConfirmation();
    ASSERT_EQ(follow("BetConfPackage", {300}), psBetResult);
    ASSERT_EQ(follow("btnGoBetMenu"), psBetMenu);
    boxes->answer = [](const Message&) { return Answer::Cancel; };
    for (const char* step : {"btnGoBack", "btnGoBack", "btnGoForward"}) {
        call(step);
        nextPage();
        call("btnRefresh");
    }
    settle();
    EXPECT_THAT(site.votes(), SizeIs(1));
}

} // namespace
} // namespace zq::wagerlink
