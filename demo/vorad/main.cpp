// A stand-in for the family's PAT control program, and an example of a host of ZqWagerlink. It takes the bets
// that the bet manager sends, places them on the practice site, and prints the receipt that it reads back.

#include "demo/vorad/command_table.h"
#include "demo/vorad/site_visit.h"

#include <csignal>
#include <cstdlib>
#include <iostream>

namespace vorad {
namespace {

constexpr int pollMs = 250;

template <typename... Words>
void say(const Words&... words)
{
    ((std::cout << "VoRad: ") << ... << words) << std::endl;
}

std::string fromEnvironment(const char* name)
{
    if (const char* value = std::getenv(name))
        return value;
    throw std::runtime_error(std::string(name) + " is not set; this stand-in is meant for scripts/demo");
}

// From the environment, so that no file holds it. Only the port can be chosen: this program bets nowhere
// real.
Account practiceAccount()
{
    return {.site =
                "http://127.0.0.1:" + std::to_string(std::stoi(fromEnvironment("ZQ_PRACTICE_PORT"))) + "/",
            .inetId = fromEnvironment("ZQ_PRACTICE_INET_ID"),
            .memberNo = fromEnvironment("ZQ_PRACTICE_MEMBER_NO"),
            .password = fromEnvironment("ZQ_PRACTICE_PASSWORD"),
            .parsNo = fromEnvironment("ZQ_PRACTICE_P_ARS_NO")};
}

// True when the site has accepted the bets. Nothing is ever tried a second time.
bool place(const Account& account, const std::vector<Bet>& bets)
{
    int total = 0;
    for (const Bet& bet : bets)
        total += bet.yen;
    say("placing ", bets.size(), " bets, ", total, " yen");

    const char* upshot = "no bet was placed";
    bool accepted = false;
    try {
        SiteVisit visit;
        visit.logIn(account);
        visit.enter(bets);
        upshot = "the bets may or may not be placed; see the site's receipts";
        visit.vote(total);
        accepted = true;
        upshot = "the bets are placed, but their receipt was not read";
        const Receipt receipt = visit.latestReceipt();
        say("receipt ", receipt.number, ": ", receipt.bets, " bets, ", receipt.yen, " yen");
    } catch (const std::exception& failure) {
        say("failed (", failure.what(), "): ", upshot);
    }
    return accepted;
}

void serve()
{
    const Account account = practiceAccount();
    CommandTable table("Zq.mdb");
    for (;;) {
        auto [bets, end] = table.take();
        // 払戻均等 stakes nothing on a bet without odds, and the site sells no such bet.
        if (const auto unstaked = std::erase_if(bets, [](const Bet& bet) { return bet.yen == 0; }))
            say("leaving out ", unstaked, " bets of 0 yen");
        if (!bets.empty() && place(account, bets))
            table.markPlaced();
        if (end)
            return;
        ZqProcessMessages(pollMs);
    }
}

} // namespace
} // namespace vorad

int main()
{
    // Whoever reads our output may be gone, which is no reason to break off in the middle of a vote.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        vorad::serve();
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::cerr << "VoRad: " << failure.what() << std::endl;
        return EXIT_FAILURE;
    }
}
