#pragma once

#include "demo/betting_site/site.h"
#include "tests/component/host.h"

namespace zq::wagerlink {

struct Slip {
    SikiBetsu betType;
    UmaKumi method;
    QList<QList<int>> rows;
    int units = 1;
    bool multi = false;
    int race = 11;
    const char* course = "05";
    const char* weekday = "土";
};

// A host on the practice betting site.
class BettorTest : public HostTest {
protected:
    static demo::betting::Setup twoMeetings()
    {
        using demo::betting::Race;
        demo::betting::Setup setup;
        setup.meetings = {{5, 7, 4, 2}, {10, 1, 2, 12, QList<Race>(10), 4, 3, 9}};
        setup.meetings[0].races[0] = {8, {}, Race::Sale::Closed, "0955"};
        setup.meetings[0].races[10] = {18, {7}, Race::Sale::Open, "1540"};
        for (int number = 1; number <= 7; ++number)
            setup.yesterday.append({u"010%1"_s.arg(number),
                                    u"1%1:05"_s.arg(number),
                                    {{6, 6, number, 0, 0, false, number, {{number}}}},
                                    number == 6 ? 2460 : 0});
        setup.clock = [] { return QDateTime({2024, 10, 12}, {14, 32}); };
        return setup;
    }

    void logIn()
    {
        call("Navigate_BetLogin");
        ASSERT_EQ(nextPage(), psBetLogin);
        ASSERT_EQ(follow("btnlogin"), psBetLogin);
        ASSERT_EQ(nextPage(), psBetInfo);
        ASSERT_EQ(follow("btnOK"), psBetMenu);
    }

    void enter(const Slip& slip)
    {
        ASSERT_TRUE(succeeds("setJou", {slip.course, slip.weekday}));
        ASSERT_TRUE(succeeds("setRace", {slip.race}));
        ASSERT_TRUE(succeeds("setSikiBetsu", {slip.betType}));
        ASSERT_TRUE(succeeds("setUmaKumi", {slip.method}));
        for (int row = 0; row < slip.rows.size(); ++row)
            for (const int number : slip.rows[row])
                ASSERT_TRUE(succeeds("setUmaNo", {number, row + 1}));
        ASSERT_TRUE(!slip.multi || succeeds("setMulti"));
        ASSERT_TRUE(succeeds("setMaisuu", {slip.units}));
        ASSERT_TRUE(succeeds("setKaime"));
    }

    // From the menu or the result page, with one bet of 300 yen.
    void reachConfirmation()
    {
        ASSERT_EQ(follow("btnGoBetInput"), psBetInput);
        enter({sbWin, ukNoraml, {{5}}, 3});
        ASSERT_EQ(follow("btnGoBetConfirm"), psBetConfirm);
    }

    // From the menu.
    void reachInquiries()
    {
        ASSERT_EQ(follow("btnGoInqLogin"), psInqLogin);
        ASSERT_TRUE(succeeds("setIDPass"));
        ASSERT_EQ(follow("btnlogin"), psInqMenu);
    }

    demo::betting::Site site{server, twoMeetings()};
};

} // namespace zq::wagerlink
