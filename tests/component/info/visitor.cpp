/*
 * Puts a host on the practice information site and turns odds into text that tests can compare.
 * One figuresOf reads the collection that the component returns, the other works out the same kind
 * of map from the race itself, so comparing the two shows a missing, surplus or wrong entry. logIn
 * comes before turnTo and tamper, because it mounts the site and keeps it for them; visit calls it
 * itself.
 */
#include "tests/component/info/visitor.h"

namespace zq::wagerlink {

Figures figuresOf(const Variant& odds)
{
    Figures figures;
    for (const Variant& entry : odds.toObject()->call("col").toObject<Collection>()->items()) {
        const QString key = describe(entry, {"Kaime"});
        figures[key] =
            describe(odds.toObject()->call("Item", {key}), {"Odds", "OddsLo", "OddsHi", "Torikeshi", "Sale"});
    }
    return figures;
}

Figures figuresOf(const Race& race, Bet bet)
{
    using enum demo::info::Price::State;
    Figures figures;
    for (const auto& numbers : race.combinations(bet)) {
        const auto [state, low, high] = race.price(bet, numbers);
        // Prices are in tenths. Low 25 without a high gives "2.5|0|0|..."; low 25 with high 40
        // gives "0|2.5|4|...".
        figures[keyOf(bet, numbers)] =
            QString("%1|%2|%3|%4|%5")
                .arg(high ? 0 : low / 10.0)
                .arg(high ? low / 10.0 : 0)
                .arg(high / 10.0)
                .arg(state == Scratched ? "True" : "False", state == NoFigure ? "False" : "True");
    }
    return figures;
}

QString keyOf(Bet bet, const demo::info::Numbers& numbers)
{
    QString key;
    // Brackets 2 and 7 give "27", horses 2 and 7 give "0207".
    for (const int number : numbers)
        key += QString::asprintf(bet == Bet::Bracket ? "%d" : "%02d", number);
    return key;
}

void InfoVisitor::logIn(const QList<demo::info::Meeting>& meetings)
{
    site = demo::info::informationSite("AB12CD34", meetings);
    server.mount("/info/", site);
    call("Navigate_InfoLogin");
    ASSERT_EQ(nextPage(), psInfoLogin);
    ASSERT_EQ(follow("btnlogin"), psInfoMenu);
}

PGstate InfoVisitor::visit(const Race& race, OddsPage kind)
{
    logIn({{"52351", {race}}});
    const PGstate first = follow("btnOdds", {race.number});
    return kind == odpsOdds_WPB ? first : turnTo(kind);
}

PGstate InfoVisitor::turnTo(OddsPage kind)
{
    EXPECT_TRUE(succeeds("setOddsPage", {kind}));
    return follow("btnRaceOPageFix");
}

void InfoVisitor::tamper(const std::function<void(const demo::Request&, QString&)>& change)
{
    // Wraps the site kept by logIn, not the wrapper of an earlier call, so changes do not pile up.
    server.mount("/info/", [site = site, change](const demo::Request& request) {
        demo::Reply reply = site(request);
        change(request, reply.html);
        return reply;
    });
}

} // namespace zq::wagerlink
