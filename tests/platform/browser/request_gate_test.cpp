/*
 * Asks a RequestGate about hand-made requests and checks its verdicts, with no engine or network
 * involved. A gate is told of documents through documentReplaced and frameGoesTo; beginActing then
 * names the trusted origins and says whether the call is a press, admits judges what goes out
 * meanwhile, and endActing returns the tally. Later release, pageEnded, voteAnswered or close may
 * change what is allowed. The gate remembers what it has been told, so the order of calls decides
 * each verdict, and rules taken on for one document go on binding its origins under later ones.
 */
#include "platform/browser/request_gate.h"

#include <gtest/gtest.h>

// What the gate lets through, by the kind of request, where it goes and what the page has been through.
namespace zq {
namespace {

using Kind = RequestGate::Kind;

// The stages to which gateIn brings a gate. The value serves as an index into the names in nameOf,
// so both lists must keep the same order.
enum class State { Untouched, Acting, Pressing, Filled, Pressed, PressedByUser, Left, Closed };

const char* nameOf(State state)
{
    constexpr const char* names[] = {
        "untouched", "acting", "pressing", "filled", "pressed", "pressed, then the user", "left", "closed"};
    return names[static_cast<int>(state)];
}

Origins trusted()
{
    // One https origin on its default port, one http origin with a port of its own and a single
    // file. As the table below shows, the path of the second does not matter (/elsewhere passes),
    // while for a file it does: other.html in the same folder is refused.
    Origins origins;
    origins.add(QUrl("https://bet.example/"));
    origins.add(QUrl("http://127.0.0.1:18080/info/"));
    origins.add(QUrl("file:///pages/login.html"));
    return origins;
}

// The page's vote, as its form posts it to the site.
RequestGate::Request voteForm()
{
    // Leaves document and initiator at their defaults, so a gate has to judge this request without
    // being told which document sent it.
    return {.url = QUrl("https://bet.example/vote"),
            .method = "POST",
            .kind = Kind::Page,
            .formSubmission = true};
}

// A gate that has seen the page through the state.
RequestGate gateIn(State state)
{
    RequestGate gate;
    // Has to come before the request below, which takes the number of the standing document from
    // the gate.
    gate.documentReplaced("https://bet.example");
    const RequestGate::Request vote{.url = QUrl("https://bet.example/vote"),
                                    .method = "POST",
                                    .kind = Kind::Page,
                                    .document = gate.document()};
    switch (state) {
    case State::Untouched:
        break;
    case State::Acting:
        // The second argument tells whether the call presses. With false the gate guards the page
        // but grants no vote; with true it lets one go and then holds the page.
        gate.beginActing(trusted(), false);
        break;
    case State::Pressing:
        // Stays without endActing, so the table judges this gate in the middle of a press whose
        // one vote is already spent.
        gate.beginActing(trusted(), true);
        EXPECT_TRUE(gate.admits(vote));
        break;
    case State::Filled:
        // Acted on and finished without a press. The page is guarded from here on, but its own
        // form may still go to a trusted origin.
        gate.beginActing(trusted(), false);
        gate.endActing();
        break;
    case State::Pressed:
    case State::PressedByUser:
        gate.beginActing(trusted(), true);
        EXPECT_TRUE(gate.admits(vote));
        EXPECT_EQ(gate.endActing().sent, 1);
        // Its answer left the page standing.
        gate.loadEnded();
        // release stands for the user's own action in the page. It lifts the hold of the press, so
        // another form may go, though still only to a trusted origin.
        if (state == State::PressedByUser)
            gate.release();
        break;
    case State::Left:
        gate.beginActing(trusted(), true);
        EXPECT_TRUE(gate.admits(vote));
        gate.endActing();
        // The answer to the vote has replaced the pressed document with another of the same site.
        gate.documentReplaced("https://bet.example");
        break;
    case State::Closed:
        gate.beginActing(trusted(), false);
        gate.endActing();
        gate.close();
        break;
    }
    return gate;
}

TEST(RequestGate, LetsThroughOnlyWhatThePagesStateAllows)
{
    // Each row is judged by a gate freshly brought to its state. The rows go from no restriction
    // through the stages of acting and pressing to a closed gate, where even the host's own
    // navigation is refused.
    const struct {
        State state;
        Kind kind;
        // Matters most for what scripts send: a POST of kind Other to the trusted site is refused
        // in each guarded state of the table, while the same POST as a page's form passes once the
        // page is merely filled.
        const char* method;
        const char* address;
        // While pressing, a frame's plain GET to the trusted site passes, but the same GET marked
        // as a form is refused, since the press has already sent its one form.
        bool formSubmission;
        // Set for a navigation by the host and not by the page. It may leave the trusted origins
        // while the page is being acted on or is filled, where the page's own navigation to the
        // same address is stopped.
        bool hostAsked;
        bool passes;
    } cases[] = {
        {State::Untouched, Kind::Other, "GET", "https://stranger.example/image.png", false, false, true},
        {State::Untouched, Kind::Page, "POST", "https://stranger.example/", true, false, true},
        // Nothing but navigations and sockets, since the engine may follow a redirect of any other request.
        {State::Acting, Kind::Other, "GET", "https://bet.example/image.png", false, false, false},
        {State::Acting, Kind::Other, "GET", "https://stranger.example/image.png", false, false, false},
        {State::Acting, Kind::Socket, "GET", "wss://bet.example/socket", false, false, true},
        {State::Acting, Kind::Socket, "GET", "ws://bet.example/socket", false, false, false},
        {State::Acting, Kind::Socket, "GET", "wss://stranger.example/socket", false, false, false},
        {State::Acting, Kind::Frame, "GET", "https://bet.example/frame", false, false, true},
        {State::Acting, Kind::Frame, "GET", "http://bet.example/", false, false, false},
        {State::Acting, Kind::Frame, "GET", "https://bet.example:8443/", false, false, false},
        {State::Acting, Kind::Frame, "GET", "HTTPS://BET.Example:443/a", false, false, true},
        {State::Acting, Kind::Frame, "GET", "http://127.0.0.1:18080/elsewhere", false, false, true},
        {State::Acting, Kind::Frame, "GET", "file:///pages/login.html?x", false, false, true},
        {State::Acting, Kind::Frame, "GET", "file:///pages/other.html", false, false, false},
        {State::Acting, Kind::Frame, "GET", "data:,x", false, false, false},
        {State::Acting, Kind::Page, "GET", "https://stranger.example/", false, true, true},
        {State::Acting, Kind::Page, "GET", "https://stranger.example/", false, false, false},
        {State::Acting, Kind::Frame, "GET", "https://stranger.example/", false, false, false},
        {State::Acting, Kind::Other, "POST", "https://bet.example/a", false, false, false},
        {State::Acting, Kind::Page, "POST", "https://bet.example/a", true, false, true},
        {State::Pressing, Kind::Other, "POST", "https://bet.example/again", false, false, false},
        {State::Pressing, Kind::Frame, "GET", "https://bet.example/again", true, false, false},
        {State::Pressing, Kind::Page, "POST", "https://stranger.example/", true, false, false},
        {State::Pressing, Kind::Frame, "GET", "https://bet.example/frame", false, false, true},
        // While the page is being left, what comes of the site it goes to may be the next page's.
        {State::Pressing, Kind::Other, "GET", "https://bet.example/style.css", false, false, true},
        {State::Pressing, Kind::Other, "GET", "https://stranger.example/style.css", false, false, false},
        {State::Filled, Kind::Other, "GET", "https://stranger.example/image.png", false, false, false},
        {State::Filled, Kind::Page, "GET", "https://stranger.example/", false, false, false},
        {State::Filled, Kind::Page, "POST", "https://bet.example/vote", true, false, true},
        {State::Filled, Kind::Page, "GET", "https://stranger.example/", false, true, true},
        {State::Filled, Kind::Other, "POST", "https://bet.example/vote", false, false, false},
        {State::Pressed, Kind::Other, "POST", "https://bet.example/vote", false, false, false},
        {State::Pressed, Kind::Page, "GET", "https://bet.example/vote", true, false, false},
        {State::Pressed, Kind::Frame, "GET", "https://bet.example/frame", false, false, true},
        {State::Pressed, Kind::Other, "GET", "https://bet.example/image.png", false, false, false},
        {State::Pressed, Kind::Other, "GET", "https://stranger.example/image.png", false, false, false},
        {State::PressedByUser, Kind::Page, "POST", "https://bet.example/vote", true, false, true},
        {State::PressedByUser, Kind::Page, "POST", "https://stranger.example/", true, false, false},
        // The next document of the site loads from it what it needs, but still under the pressed one's rules.
        {State::Left, Kind::Other, "GET", "https://bet.example/image.png", false, false, true},
        {State::Left, Kind::Other, "GET", "https://stranger.example/image.png", false, false, false},
        {State::Left, Kind::Other, "POST", "https://bet.example/vote", false, false, false},
        {State::Left, Kind::Page, "POST", "https://bet.example/vote", true, false, true},
        {State::Closed, Kind::Other, "GET", "https://bet.example/image.png", false, false, false},
        {State::Closed, Kind::Page, "GET", "https://stranger.example/", false, true, false},
        {State::Closed, Kind::Page, "POST", "https://bet.example/vote", true, false, false},
    };
    for (const auto& [state, kind, method, address, formSubmission, hostAsked, passes] : cases) {
        // A new gate for each row, since a verdict can use up a press's one vote and so change the
        // next answer.
        RequestGate gate = gateIn(state);
        // Each made by the page, of the trusted site.
        const bool navigation = kind == Kind::Page || kind == Kind::Frame;
        EXPECT_EQ(gate.admits({.url = QUrl(address),
                               .method = method,
                               .kind = kind,
                               .formSubmission = formSubmission,
                               .hostAsked = hostAsked,
                               .initiator = "https://bet.example",
                               .document = navigation ? gate.document() : 0}),
                  passes)
            << nameOf(state) << ' ' << method << ' ' << address;
    }
}

// A page that is being closed sends nothing, not even what it had begun before.
TEST(RequestGate, LetsNothingOfAClosedPageGo)
{
    const RequestGate::Request begun{.url = QUrl("https://bet.example/"), .kind = Kind::Page};
    for (const State state : {State::Untouched, State::Filled}) {
        RequestGate gate = gateIn(state);
        // Both questions are answered yes before the close, for an untouched and for a filled
        // page, so the refusals that follow are due to close alone.
        EXPECT_TRUE(gate.letsFollow(begun) && gate.admitsBegun(begun)) << nameOf(state);
        gate.close();
        EXPECT_FALSE(gate.letsFollow(begun)) << nameOf(state);
        EXPECT_FALSE(gate.admitsBegun(begun)) << nameOf(state);
        // A new document does not open a closed gate again.
        gate.documentReplaced("https://bet.example");
        EXPECT_FALSE(gate.admits(begun)) << nameOf(state) << ", then another document";
    }
}

// The vote that a press let go still goes once the page is closed, with the hops that its document's rules
// allow, until its answer has begun; nothing else does.
TEST(RequestGate, LetsAClosedPageFinishOnlyItsVote)
{
    const RequestGate::Request vote = voteForm();
    RequestGate gate;
    gate.beginActing(trusted(), true);
    // The vote must have been admitted before the close, for only then is there one under way that
    // may finish.
    ASSERT_TRUE(gate.admits(vote));
    gate.endActing();
    gate.close();
    ASSERT_TRUE(gate.voteUnderWay());
    // The very request that was let go may still proceed; another address of the same trusted site
    // may not.
    EXPECT_TRUE(gate.admitsBegun(vote));
    EXPECT_FALSE(gate.admitsBegun({.url = QUrl("https://bet.example/other"), .kind = Kind::Page}));
    // Only the page's own navigation can carry the vote's answer, so a frame is refused even at
    // the trusted site, and so is a new socket. A redirect to a stranger fails by the document's
    // rules.
    EXPECT_FALSE(gate.letsFollow({.url = QUrl("https://bet.example/result"), .kind = Kind::Frame}));
    EXPECT_FALSE(gate.admits({.url = QUrl("wss://bet.example/"), .kind = Kind::Socket}));
    EXPECT_FALSE(gate.letsFollow({.url = QUrl("https://stranger.example/"), .kind = Kind::Page}));
    EXPECT_TRUE(gate.letsFollow({.url = QUrl("https://bet.example/result"), .kind = Kind::Page}));
    EXPECT_FALSE(gate.admits({.url = QUrl("https://bet.example/result"),
                              .method = "POST",
                              .kind = Kind::Page,
                              .formSubmission = true,
                              .hop = true}))
        << "a hop that sends the vote again";
    // A hop that has turned into a GET only fetches the result and passes, whereas the POST above
    // would have carried the vote a second time.
    EXPECT_TRUE(gate.admits({.url = QUrl("https://bet.example/result"), .kind = Kind::Page, .hop = true}));
    // Once the answer has begun the exception is over, and requests that passed a moment ago are
    // refused.
    gate.voteAnswered();
    EXPECT_FALSE(gate.admitsBegun(vote));
    EXPECT_FALSE(gate.letsFollow({.url = QUrl("https://bet.example/result"), .kind = Kind::Page}));
}

TEST(RequestGate, CountsWhatAPressSentAndStopped)
{
    const RequestGate::Request form = voteForm();
    RequestGate gate;
    gate.beginActing(trusted(), true);
    // A frame's plain GET is let through but does not count as sent.
    EXPECT_TRUE(gate.admits({.url = QUrl("https://bet.example/frame"), .kind = Kind::Frame}));
    // Stopped are this post by a script, the second form sent by a frame, and the request to a
    // stranger: three in all. The page's own form is the single one counted as sent.
    EXPECT_FALSE(gate.admits({.url = QUrl("https://bet.example/vote"), .method = "POST"}));
    EXPECT_TRUE(gate.admits(form));
    EXPECT_FALSE(
        gate.admits({.url = form.url, .method = "POST", .kind = Kind::Frame, .formSubmission = true}));
    EXPECT_FALSE(gate.admits({.url = QUrl("https://stranger.example/")}));
    const RequestGate::Tally tally = gate.endActing();
    EXPECT_EQ(tally.sent, 1);
    EXPECT_EQ(tally.blocked, 3);

    // The next call counts afresh. A press leaves the page held even when nothing went out, until a call that
    // does not press.
    gate.beginActing(trusted(), true);
    EXPECT_EQ(gate.endActing().sent, 0);
    EXPECT_FALSE(gate.admits(form));
    gate.beginActing(trusted(), false);
    gate.endActing();
    EXPECT_TRUE(gate.admits(form));
}

// Whatever the document: no worker without a page starts, no body goes again unless the host asks, and a hop
// sends only what its method keeps.
TEST(RequestGate, StartsNoUnboundWorkerSendsNoBodyAgainUnaskedAndJudgesAHopByItsMethod)
{
    using Request = RequestGate::Request;
    const QUrl site("https://bet.example/vote");
    // Each request is put first to a gate in mid-press that has already let a vote go, and then to
    // one that has never been acted on.
    const struct {
        const char* what;
        Request request;
        bool passes;
    } cases[] = {
        {"a service or shared worker", {.url = site, .kind = Kind::Unbound}, false},
        {"the page's own reload of a vote",
         {.url = site, .method = "POST", .kind = Kind::Page, .repeats = true},
         false},
        {"a frame's", {.url = site, .method = "POST", .kind = Kind::Frame, .repeats = true}, false},
        {"the host's",
         {.url = site, .method = "POST", .kind = Kind::Page, .repeats = true, .hostAsked = true},
         true},
        {"a 303 of the vote", {.url = site, .kind = Kind::Page, .formSubmission = true, .hop = true}, true},
        {"a 307 of the vote",
         {.url = site, .method = "POST", .kind = Kind::Page, .formSubmission = true, .hop = true},
         false},
    };
    // A 303 turns the vote into a GET, so that hop sends no body and passes. A 307 keeps POST and
    // would deliver the vote again, so it is refused while a press is guarded.
    for (const auto& [what, request, passes] : cases) {
        RequestGate gate;
        gate.beginActing(trusted(), true);
        EXPECT_TRUE(gate.admits({.url = site, .method = "POST", .kind = Kind::Page, .formSubmission = true}));
        EXPECT_EQ(gate.admits(request), passes) << what;
        RequestGate untouched;
        // On an untouched gate hops are not held back. For the 307 row, passes is false but hop is
        // true, so it is expected to go through. Workers and repeats that the host did not ask for
        // stay refused here too.
        EXPECT_EQ(untouched.admits(request), passes || request.hop)
            << what << ", on a page of nothing of ours";
    }
}

// A request is judged by the document that made it: a navigation by the one that stood when the engine asked
// about it, anything else by the origin of its maker. What may be the left document's, or of no origin, is
// judged by both that one's rules and the standing one's, the stricter winning, whatever the order in which
// the engine tells of the request and of the new document.
TEST(RequestGate, JudgesARequestByTheDocumentThatMadeIt)
{
    const QString site = "https://bet.example", stranger = "https://stranger.example";
    // A request known only by the origin of its maker, as for images or scripts; it names no
    // document. formOf below does the opposite, with a document and no initiator.
    const auto from = [](const QString& initiator, const QString& address, const char* method = "GET") {
        return RequestGate::Request{.url = QUrl(address), .method = method, .initiator = initiator};
    };
    // A form that the standing document sends, as the engine names it.
    const auto formOf = [](const RequestGate& gate, const QString& address, Kind kind = Kind::Page) {
        return RequestGate::Request{.url = QUrl(address),
                                    .method = "POST",
                                    .kind = kind,
                                    .formSubmission = true,
                                    .document = gate.document()};
    };
    // Leaves the standing document guarded but not held, as after a call that only filled in
    // fields.
    const auto fill = [](RequestGate& gate) {
        gate.beginActing(trusted(), false);
        gate.endActing();
    };
    {
        SCOPED_TRACE("a load without a new document changes nothing");
        RequestGate gate;
        gate.documentReplaced(site);
        fill(gate);
        EXPECT_FALSE(gate.admits(from(site, stranger + "/catch")));
    }
    {
        SCOPED_TRACE("the filled page had a frame of the origin to which the host then goes");
        RequestGate gate;
        gate.documentReplaced(site);
        // Must come before the next documentReplaced, because the frame is recorded for the
        // document that stands now. This is what later makes the stranger's origin suspect.
        gate.frameGoesTo(gate.document(), QUrl(stranger + "/frame"));
        fill(gate);
        EXPECT_TRUE(gate.admits({.url = QUrl(stranger), .kind = Kind::Page, .hostAsked = true}));
        gate.documentReplaced(stranger);
        // The stranger's origin now belongs both to the frame that stood in the filled page and to
        // the new page. The request does not tell which of them made it, so the filled page's
        // rules win and even the new page's own image is refused.
        EXPECT_FALSE(gate.admits(from(stranger, stranger + "/catch", "POST"))) << "its frame, on its way out";
        EXPECT_FALSE(gate.admits(from(stranger, stranger + "/image.png"))) << "or the new page: who can tell";
        EXPECT_FALSE(gate.admits(from(site, stranger + "/catch"))) << "the filled page itself";
        EXPECT_TRUE(gate.admits(from("https://other.example", stranger + "/image.png")))
            << "what ran nowhere in the filled page";
    }
    {
        SCOPED_TRACE("a sandboxed frame of a held page that was reached from a filled one");
        RequestGate gate;
        // The first document is filled, the second is held after a press. Both are of the same
        // site, so a request without a clear maker has to satisfy the rules of both.
        gate.documentReplaced(site);
        fill(gate);
        gate.documentReplaced(site);
        gate.beginActing(trusted(), true);
        EXPECT_TRUE(gate.admits(formOf(gate, site + "/vote")));
        EXPECT_EQ(gate.endActing().sent, 1);
        // Names the held document, whose one vote has gone, so a further form is refused although
        // it comes from a frame and goes to the trusted site.
        const RequestGate::Request again = formOf(gate, site + "/vote", Kind::Frame);
        EXPECT_FALSE(gate.admits(again)) << "its form, of the held document";
        EXPECT_FALSE(
            gate.admits({.url = again.url, .method = "POST", .kind = Kind::Frame, .formSubmission = true}))
            << "a form of no origin that the engine did not name a document for";
        EXPECT_FALSE(gate.admits(from("", site + "/vote", "POST"))) << "its script";
    }
    {
        SCOPED_TRACE("no origin once the page's process has ended");
        RequestGate gate;
        gate.documentReplaced(site);
        fill(gate);
        // The end of the process does not lift the rules. Late requests, with or without an
        // origin, are still confined as those of the filled page.
        gate.pageEnded();
        EXPECT_FALSE(gate.admits(from("", stranger + "/catch")));
        EXPECT_FALSE(gate.admits(from(site, stranger + "/catch")));
    }
    {
        SCOPED_TRACE("a late hop, after the host went elsewhere and back");
        RequestGate gate;
        gate.documentReplaced(site);
        fill(gate);
        gate.documentReplaced(stranger);
        // Unlike the case with the frame, no stranger was present in the filled page here, so this
        // page may load from itself.
        EXPECT_TRUE(gate.admits(from(stranger, stranger + "/image.png"))) << "a page that saw nothing filled";
        // The site is the same origin as the page filled earlier, so its requests stay confined:
        // its own image passes, a script's post does not, and its own form does, since that is
        // named by the new document.
        gate.documentReplaced(site);
        EXPECT_FALSE(gate.admits(from(site, stranger + "/catch")));
        EXPECT_TRUE(gate.admits(from(site, site + "/image.png"))) << "the site's page loads its own";
        EXPECT_FALSE(gate.admits(from(site, site + "/vote", "POST"))) << "but its script sends nothing";
        EXPECT_TRUE(gate.admits(formOf(gate, site + "/vote"))) << "its own form";
    }
    {
        SCOPED_TRACE("a press whose answer replaces the document before it is over");
        RequestGate gate;
        gate.documentReplaced(site);
        gate.beginActing(trusted(), true);
        EXPECT_TRUE(gate.admits(formOf(gate, site + "/vote")));
        // Comes before endActing, so the press is still running when the new document arrives. Its
        // allowance belongs to the call and not to the document, and the form of the new one is
        // therefore refused.
        gate.documentReplaced(site);
        EXPECT_FALSE(gate.admits(formOf(gate, site + "/result")))
            << "one request a press, whichever document sends it";
        gate.endActing();
        // The new document itself is not held. Yet a form that names no document and comes from
        // the site's origin could be the pressed document's, and is judged by that one's rules.
        EXPECT_EQ(gate.guard(), RequestGate::Guard::Open);
        EXPECT_FALSE(gate.admits({.url = QUrl(site + "/vote"),
                                  .method = "POST",
                                  .kind = Kind::Frame,
                                  .formSubmission = true,
                                  .initiator = site}))
            << "what the pressed document sends on its way out";
    }
}

// Every origin that was present in a guarded document, its own and its frames', and whatever has no origin,
// sends nothing but to the trusted origins for the gate's life, whichever document stands, also one that the
// host goes to, and whatever was guarded since; what ran nowhere in a guarded document is free.
TEST(RequestGate, ConfinesEveryOriginOfAGuardedDocumentForGood)
{
    const QString site = "https://bet.example", stranger = "https://stranger.example",
                  other = "https://other.example";
    RequestGate gate;
    // Puts up a new document of the origin and guards it, without a press.
    const auto fill = [&](const QString& origin) {
        gate.documentReplaced(origin);
        gate.beginActing(trusted(), false);
        gate.endActing();
    };
    fill(site);
    // The frame appears after its document was filled, and two more guarded documents follow. The
    // stranger must be confined all the same, so a gate that remembered only the latest guarded
    // document, or only frames present at the filling, would fail the rows below.
    gate.frameGoesTo(gate.document(), QUrl(stranger + "/keeper"));
    fill(site);
    fill(site);
    const auto navigation = [&](const QString& address, Kind kind, const char* method = "GET") {
        return RequestGate::Request{.url = QUrl(address),
                                    .method = method,
                                    .kind = kind,
                                    .formSubmission = method != QByteArrayView("GET"),
                                    .document = gate.document()};
    };
    const auto from = [](const QString& initiator, const QString& address, const char* method = "GET") {
        return RequestGate::Request{.url = QUrl(address), .method = method, .initiator = initiator};
    };
    // One gate serves all rows, and before each the named origin's document is put up. The site
    // and the stranger are bound by what happened above; "other" was never in a guarded document
    // and moves freely.
    const struct {
        const char* what;
        // The origin of the document that stands when the request is judged.
        QString standing;
        RequestGate::Request request;
        bool passes;
    } cases[] = {
        {"a later page of the site goes elsewhere", site, navigation(stranger + "/catch", Kind::Page), false},
        {"or frames another site", site, navigation("https://third.example/", Kind::Frame), false},
        {"or posts a form elsewhere", site, navigation(stranger + "/catch", Kind::Page, "POST"), false},
        {"its own form", site, navigation(site + "/vote", Kind::Page, "POST"), true},
        {"its own frame", site, navigation(site + "/frame", Kind::Frame), true},
        {"what it loads from its own origin", site, from(site, site + "/image.png"), true},
        {"from another trusted origin", site, from(site, "http://127.0.0.1:18080/info/a.png"), false},
        {"its script's post", site, from(site, site + "/vote", "POST"), false},
        {"a frame of no origin", site, from("", site + "/image.png"), false},
        {"the stranger's own page goes to itself", stranger, navigation(stranger + "/catch", Kind::Page),
         false},
        {"or frames itself", stranger, navigation(stranger + "/catch", Kind::Frame), false},
        {"or loads from itself", stranger, from(stranger, stranger + "/image.png"), false},
        {"another site's page", other, navigation(other + "/next", Kind::Page), true},
        {"loads from itself", other, from(other, other + "/image.png"), true},
    };
    for (const auto& [what, standing, request, passes] : cases) {
        gate.documentReplaced(standing);
        RequestGate::Request asked = request;
        // The requests were built before the loop, when an older document stood. A navigation must
        // therefore be given the number of the one just put up, or it would be judged as coming
        // from a document already left.
        if (asked.kind == Kind::Page || asked.kind == Kind::Frame)
            asked.document = gate.document();
        EXPECT_EQ(gate.admits(asked), passes) << what;
    }
    SCOPED_TRACE("another site's page that frames the stranger");
    gate.documentReplaced(other);
    ASSERT_TRUE(gate.admits(navigation(stranger + "/framed", Kind::Frame)));
    // From here on the free page contains a confined origin. A navigation names only the document,
    // so the frame may have asked for it, and the stricter rule applies even to the page's own
    // site.
    gate.frameGoesTo(gate.document(), QUrl(stranger + "/framed"));
    EXPECT_FALSE(gate.admits(navigation(other + "/catch", Kind::Frame))) << "either may have asked";
    EXPECT_FALSE(gate.admits(from(stranger, other + "/catch")));
    // With its initiator named, the free page is told apart from its frame and keeps its freedom;
    // the stranger is refused in the line above.
    EXPECT_TRUE(gate.admits(from(other, other + "/image.png")));
    EXPECT_TRUE(gate.admits({.url = QUrl(other), .kind = Kind::Page, .hostAsked = true})) << "the host's own";
}

TEST(RequestGate, ActsOnNoDocumentWithASocketElsewhere)
{
    const QString site = "https://bet.example";
    RequestGate gate;
    gate.documentReplaced(site);
    // A socket to a trusted origin does not stand in the way of acting, so beginActing succeeds
    // next.
    EXPECT_TRUE(
        gate.admits({.url = QUrl("wss://bet.example/live"), .kind = Kind::Socket, .initiator = site}));
    EXPECT_TRUE(gate.beginActing(trusted(), false));
    gate.endActing();
    gate.documentReplaced(site);
    // Admitted, because its maker never ran in a guarded document. But messages on an open socket
    // are no new requests for the gate to judge, so the page must not be acted on while it is
    // there.
    EXPECT_TRUE(gate.admits({.url = QUrl("wss://stranger.example/"),
                             .kind = Kind::Socket,
                             .initiator = "https://other.example"}));
    // The refusal is the return value, and the gate takes on no guard for the document: it remains
    // open.
    EXPECT_FALSE(gate.beginActing(trusted(), false));
    EXPECT_EQ(gate.guard(), RequestGate::Guard::Open);
    // The socket counts against the document under which it was opened. With a new one in place,
    // acting is possible again.
    gate.documentReplaced("https://bet.example");
    EXPECT_TRUE(gate.beginActing(trusted(), false));
}

} // namespace
} // namespace zq
