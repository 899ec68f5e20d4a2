#pragma once

#include "demo/vorad/bet.h"
#include "demo/vorad/value.h"

#include <deque>
#include <initializer_list>
#include <vector>

namespace vorad {

struct Account {
    std::string site;
    std::string inetId;
    std::string memberNo;
    std::string password;
    std::string parsNo;
};

struct Receipt {
    std::string number;
    int bets = 0;
    int yen = 0;
};

// One visit to the betting site. Its steps come in the order below, and each throws when it does not reach
// the page that the next one needs.
class SiteVisit {
public:
    SiteVisit();
    SiteVisit(const SiteVisit&) = delete;
    SiteVisit& operator=(const SiteVisit&) = delete;

    void logIn(const Account& account);
    void enter(const std::vector<Bet>& bets);
    // The only step that spends money. If it throws, the site may have taken the vote all the same.
    void vote(int totalYen);
    Receipt latestReceipt();

private:
    void enter(const Bet& bet);
    template <typename... Arguments>
    void command(const char* member, const Arguments&... arguments);
    PGstate awaitPage(std::initializer_list<PGstate> expected);

    std::deque<PGstate> m_loadedPages;
    Value m_link = Value::create("ZqWagerlink.clsWagerlink");
};

} // namespace vorad
