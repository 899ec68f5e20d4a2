#include "platform/browser/request_gate.h"

#include <gtest/gtest.h>

// What the gate lets through, by the kind of request, where it goes and what the page has been through.
namespace zq {
namespace {

using Kind = RequestGate::Kind;

enum class State { Untouched, Acting, Pressing, Filled, Pressed, PressedByUser, Left };

const char* nameOf(State state)
{
    constexpr const char* names[] = {
        "untouched", "acting", "pressing", "filled", "pressed", "pressed, then the user", "left"};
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
        {State::Acting, Kind::Other, "GET", "wss://bet.example/socket", false, false, false},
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
    };
    for (const auto& [state, kind, method, address, formSubmission, hostAsked, passes] : cases) {
        RequestGate gate = gateIn(state);
        EXPECT_EQ(gate.admits({.url = QUrl(address),
                               .method = method,
                               .kind = kind,
                               .formSubmission = formSubmission,
                               .hostAsked = hostAsked}),
                  passes)
            << nameOf(state) << ' ' << method << ' ' << address;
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

} // namespace
} // namespace zq
