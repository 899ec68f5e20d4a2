#include "platform/browser/request_gate.h"

#include <gtest/gtest.h>

// What the gate lets through, by the kind of request, where it goes and what the page has been through.
namespace zq {
namespace {

using Kind = RequestGate::Kind;

enum class State { Untouched, Acting, Pressing, Filled, Pressed, PressedByUser, Left, Closed };

const char* nameOf(State state)
{
    constexpr const char* names[] = {
        "untouched", "acting", "pressing", "filled", "pressed", "pressed, then the user", "left", "closed"};
    return names[static_cast<int>(state)];
}

Origins trusted()
{
    Origins origins;
    origins.add(QUrl("https://bet.example/"));
    origins.add(QUrl("http://127.0.0.1:18080/info/"));
    origins.add(QUrl("file:///pages/login.html"));
    return origins;
}

// A gate that has seen the page through the state.
RequestGate gateIn(State state)
{
    RequestGate gate;
    const RequestGate::Request vote{
        .url = QUrl("https://bet.example/vote"), .method = "POST", .kind = Kind::Page};
    switch (state) {
    case State::Untouched:
        break;
    case State::Acting:
        gate.beginActing(trusted(), false);
        break;
    case State::Pressing:
        gate.beginActing(trusted(), true);
        EXPECT_TRUE(gate.admits(vote));
        break;
    case State::Filled:
        gate.beginActing(trusted(), false);
        gate.endActing();
        break;
    case State::Pressed:
    case State::PressedByUser:
        gate.beginActing(trusted(), true);
        EXPECT_TRUE(gate.admits(vote));
        EXPECT_EQ(gate.endActing().sent, 1);
        if (state == State::PressedByUser)
            gate.release();
        break;
    case State::Left:
        gate.beginActing(trusted(), true);
        EXPECT_TRUE(gate.admits(vote));
        gate.endActing();
        gate.documentReplaced("https://bet.example");
        gate.documentLoaded();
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
    const struct {
        State state;
        Kind kind;
        const char* method;
        const char* address;
        bool formSubmission;
        bool hostAsked;
        bool passes;
    } cases[] = {
        {State::Untouched, Kind::Other, "GET", "https://stranger.example/image.png", false, false, true},
        {State::Untouched, Kind::Page, "POST", "https://stranger.example/", true, false, true},
        {State::Acting, Kind::Other, "GET", "https://bet.example/image.png", false, false, true},
        {State::Acting, Kind::Other, "GET", "https://stranger.example/image.png", false, false, false},
        {State::Acting, Kind::Socket, "GET", "wss://bet.example/socket", false, false, true},
        {State::Acting, Kind::Socket, "GET", "ws://bet.example/socket", false, false, false},
        {State::Acting, Kind::Socket, "GET", "wss://stranger.example/socket", false, false, false},
        {State::Acting, Kind::Other, "GET", "http://bet.example/", false, false, false},
        {State::Acting, Kind::Other, "GET", "https://bet.example:8443/", false, false, false},
        {State::Acting, Kind::Other, "GET", "HTTPS://BET.Example:443/a", false, false, true},
        {State::Acting, Kind::Other, "GET", "http://127.0.0.1:18080/elsewhere", false, false, true},
        {State::Acting, Kind::Other, "GET", "file:///pages/login.html?x", false, false, true},
        {State::Acting, Kind::Other, "GET", "file:///pages/other.html", false, false, false},
        {State::Acting, Kind::Other, "GET", "data:,x", false, false, false},
        {State::Acting, Kind::Page, "GET", "https://stranger.example/", false, true, true},
        {State::Acting, Kind::Page, "GET", "https://stranger.example/", false, false, false},
        {State::Acting, Kind::Frame, "GET", "https://stranger.example/", false, false, false},
        {State::Acting, Kind::Other, "POST", "https://bet.example/a", false, false, false},
        {State::Acting, Kind::Page, "POST", "https://bet.example/a", true, false, true},
        {State::Pressing, Kind::Other, "POST", "https://bet.example/again", false, false, false},
        {State::Pressing, Kind::Frame, "GET", "https://bet.example/again", true, false, false},
        {State::Pressing, Kind::Page, "POST", "https://stranger.example/", true, false, false},
        {State::Pressing, Kind::Other, "GET", "https://bet.example/image.png", false, false, true},
        {State::Filled, Kind::Other, "GET", "https://stranger.example/image.png", false, false, false},
        {State::Filled, Kind::Page, "GET", "https://stranger.example/", false, false, false},
        {State::Filled, Kind::Page, "POST", "https://bet.example/vote", true, false, true},
        {State::Filled, Kind::Page, "GET", "https://stranger.example/", false, true, true},
        {State::Pressed, Kind::Other, "POST", "https://bet.example/vote", false, false, false},
        {State::Pressed, Kind::Page, "GET", "https://bet.example/vote", true, false, false},
        {State::Pressed, Kind::Other, "GET", "https://bet.example/image.png", false, false, true},
        {State::Pressed, Kind::Other, "GET", "https://stranger.example/image.png", false, false, false},
        {State::PressedByUser, Kind::Page, "POST", "https://bet.example/vote", true, false, true},
        {State::PressedByUser, Kind::Page, "POST", "https://stranger.example/", true, false, false},
        {State::Left, Kind::Other, "GET", "https://stranger.example/image.png", false, false, true},
        {State::Left, Kind::Other, "POST", "https://bet.example/vote", false, false, true},
        {State::Filled, Kind::Other, "POST", "https://bet.example/vote", false, false, false},
        {State::Closed, Kind::Other, "GET", "https://bet.example/image.png", false, false, false},
        {State::Closed, Kind::Page, "GET", "https://stranger.example/", false, true, false},
        {State::Closed, Kind::Page, "POST", "https://bet.example/vote", true, false, false},
    };
    for (const auto& [state, kind, method, address, formSubmission, hostAsked, passes] : cases) {
        RequestGate gate = gateIn(state);
        // Each made by the page, of the trusted site.
        EXPECT_EQ(gate.admits({.url = QUrl(address),
                               .method = method,
                               .kind = kind,
                               .formSubmission = formSubmission,
                               .hostAsked = hostAsked,
                               .initiator = "https://bet.example"}),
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
        EXPECT_TRUE(gate.letsFollow(begun) && gate.admitsBegun(begun)) << nameOf(state);
        gate.close();
        EXPECT_FALSE(gate.letsFollow(begun)) << nameOf(state);
        EXPECT_FALSE(gate.admitsBegun(begun)) << nameOf(state);
        gate.documentReplaced("https://bet.example");
        EXPECT_FALSE(gate.admits(begun)) << nameOf(state) << ", then another document";
    }
}

TEST(RequestGate, CountsWhatAPressSentAndStopped)
{
    const RequestGate::Request form{.url = QUrl("https://bet.example/vote"),
                                    .method = "POST",
                                    .kind = Kind::Page,
                                    .formSubmission = true};
    RequestGate gate;
    gate.beginActing(trusted(), true);
    EXPECT_TRUE(gate.admits({.url = QUrl("https://bet.example/image.png")}));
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
    const struct {
        const char* what;
        Request request;
        bool passes;
    } cases[] = {
        {"a service or shared worker", {.url = site, .kind = Kind::Unbound}, false},
        {"the page's own reload of a vote",
         {.url = site, .method = "POST", .kind = Kind::Page, .resends = true},
         false},
        {"a frame's", {.url = site, .method = "POST", .kind = Kind::Frame, .resends = true}, false},
        {"the host's",
         {.url = site, .method = "POST", .kind = Kind::Page, .resends = true, .hostAsked = true},
         true},
        {"a 303 of the vote", {.url = site, .kind = Kind::Page, .formSubmission = true, .hop = true}, true},
        {"a 307 of the vote",
         {.url = site, .method = "POST", .kind = Kind::Page, .formSubmission = true, .hop = true},
         false},
    };
    for (const auto& [what, request, passes] : cases) {
        RequestGate gate;
        gate.beginActing(trusted(), true);
        EXPECT_TRUE(gate.admits({.url = site, .method = "POST", .kind = Kind::Page, .formSubmission = true}));
        EXPECT_EQ(gate.admits(request), passes) << what;
        RequestGate untouched;
        EXPECT_EQ(untouched.admits(request), passes || request.hop)
            << what << ", on a page of nothing of ours";
    }
}

// The guard ends with another document, not with a load; what the document that was left still sends stays
// under its guard, and all of it until the new one has loaded.
TEST(RequestGate, KeepsTheGuardOfTheDocumentThatIsBeingLeft)
{
    const QString site = "https://bet.example", stranger = "https://stranger.example";
    const auto leak = [&](const QString& initiator) {
        return RequestGate::Request{.url = QUrl(stranger + "/catch"), .initiator = initiator};
    };
    RequestGate gate;
    gate.documentReplaced(site);
    gate.beginActing(trusted(), false);
    gate.endActing();
    gate.documentLoaded();
    EXPECT_FALSE(gate.admits(leak(site))) << "a load without a new document changes nothing";

    gate.documentReplaced(site);
    EXPECT_FALSE(gate.admits(leak(site))) << "a document of the same origin has not loaded";
    EXPECT_TRUE(gate.admits({.url = QUrl(stranger), .kind = Kind::Page, .hostAsked = true}));
    gate.documentLoaded();
    EXPECT_TRUE(gate.admits(leak(site))) << "the new document's own";
    EXPECT_FALSE(gate.admits(leak(stranger))) << "a frame of the document that was left";

    gate.beginActing(trusted(), false);
    gate.endActing();
    gate.documentReplaced(stranger);
    EXPECT_TRUE(gate.admits(leak(stranger))) << "the new document of another origin, while it loads";
    EXPECT_FALSE(gate.admits(leak(site))) << "what the document that was left sends";
    EXPECT_FALSE(gate.admits(leak("https://frame.example"))) << "and its frames";
    EXPECT_FALSE(gate.admits(leak(""))) << "and its frames of no origin";

    gate.documentReplaced(site);
    gate.documentLoaded();
    EXPECT_TRUE(gate.admits(leak(site))) << "the next document leaves nothing guarded";
    EXPECT_TRUE(gate.admits(leak(stranger)));

    // A press whose answer replaces the document before it is over holds the one that was pressed.
    gate.beginActing(trusted(), true);
    EXPECT_TRUE(gate.admits({.url = QUrl(site + "/vote"), .method = "POST", .kind = Kind::Page}));
    gate.documentReplaced(site);
    gate.endActing();
    gate.documentLoaded();
    EXPECT_EQ(gate.guard(), RequestGate::Guard::Open);
    EXPECT_FALSE(gate.admits({.url = QUrl(site + "/vote"),
                              .method = "POST",
                              .kind = Kind::Frame,
                              .formSubmission = true,
                              .initiator = "https://other.example"}));

    gate.beginActing(trusted(), false);
    gate.endActing();
    gate.pageEnded();
    EXPECT_FALSE(gate.admits(leak(site))) << "what the page's last document still sends";
}

TEST(RequestGate, ActsOnNoDocumentWithASocketElsewhere)
{
    const QString site = "https://bet.example";
    RequestGate gate;
    gate.documentReplaced(site);
    EXPECT_TRUE(
        gate.admits({.url = QUrl("wss://bet.example/live"), .kind = Kind::Socket, .initiator = site}));
    EXPECT_TRUE(gate.beginActing(trusted(), false));
    gate.endActing();
    gate.documentReplaced(site);
    gate.documentLoaded();
    EXPECT_TRUE(
        gate.admits({.url = QUrl("wss://stranger.example/"), .kind = Kind::Socket, .initiator = site}));
    EXPECT_FALSE(gate.beginActing(trusted(), false));
    EXPECT_EQ(gate.guard(), RequestGate::Guard::Open);
    gate.documentReplaced("https://bet.example");
    EXPECT_TRUE(gate.beginActing(trusted(), false));
}

} // namespace
} // namespace zq
