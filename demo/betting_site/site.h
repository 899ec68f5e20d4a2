#pragma once

#include "demo/betting_site/model.h"
#include "platform/runtime/dates.h"

#include <QStringList>

#include <memory>

namespace zq::demo {
class PracticeServer;
} // namespace zq::demo

namespace zq::demo::betting {

struct Setup {
    Account account;
    QList<Meeting> meetings = {Meeting()};
    QList<Receipt> yesterday;
    Clock clock = systemClock();
    // The addresses of the frames that the second login page holds, as a site's banners may be.
    QStringList loginFrames;
};

// A request that reached the vote address, accepted or not.
struct Vote {
    QList<Bet> bets;
    int total = 0;   // as the bettor stated it
    QString receipt; // its number; empty when the vote was refused
};

// Plays the betting site at the server's root. It does not guard against a vote that comes twice: it sells
// the bets twice, so that the mistake shows.
class Site {
public:
    // Each takes the vote as usual, and then fails to tell the bettor.
    enum class Fault { None, DropConnection, Stall };

    explicit Site(PracticeServer& server, Setup setup = {});
    // Ends a stall, for which the server would wait. So the site must go before its server.
    ~Site();

    QList<Vote> votes() const;
    // How often member number, password and P-ARS number were tried at the login.
    int loginAttempts() const;

    void failNextVote(Fault fault);
    // Lets a stalled vote be answered.
    void resume();

private:
    class State;
    std::shared_ptr<State> m_state;
};

} // namespace zq::demo::betting
