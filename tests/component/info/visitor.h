#pragma once

#include "demo/info_site/info_site.h"
#include "tests/component/host.h"

namespace zq::wagerlink {

using demo::info::Bet;
using demo::info::Race;

// Each entry of a colOdds by its key, as "odds|low|high|scratched|on sale".
using Figures = std::map<QString, QString>;
Figures figuresOf(const Variant& odds);
Figures figuresOf(const Race& race, Bet bet);
QString keyOf(Bet bet, const demo::info::Numbers& numbers);

// A host on the information site.
class InfoVisitor : public HostTest {
protected:
    void logIn(const QList<demo::info::Meeting>& meetings);
    // From the login to one of the pages of a race.
    PGstate visit(const Race& race, OddsPage kind);
    PGstate turnTo(OddsPage kind);

    // Changes the site's pages on their way. Called on the server's threads.
    void tamper(const std::function<void(const demo::Request&, QString& html)>& change);

    demo::PracticeServer::Site site;
};

} // namespace zq::wagerlink
