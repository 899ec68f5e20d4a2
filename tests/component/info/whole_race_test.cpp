/*
 * Tests the runs that gather the trio or trifecta odds of a whole race, one page for each pivot
 * horse. A test visits a race, may change the pages on their way with tamper, starts a run and
 * compares its end event and the gathered collection with what the race should give. The fixture's
 * event handler writes each end event into ends, and run waits for that list to fill. A run has to
 * be started from the odds page of its own kind, so tests turn to that page first.
 */
#include "tests/component/info/visitor.h"

#include <QSemaphore>

namespace zq::wagerlink {
namespace {

class WholeRace : public InfoVisitor {
protected:
    WholeRace()
    {
        link->advise([this](EventId event, std::span<const Variant> arguments) {
            if (event != PrePareTrioOddsComplete && event != PrePareTrifOddsComplete)
                return;
            ends << u"%1 %2 %3"_s.arg(event == PrePareTrioOddsComplete ? "trio" : "trifecta",
                                      arguments[0].toText(), arguments[1].toText());
            // Holds how many page events had come when the run ended, which shows the order of the
            // end event and the last page's event.
            pagesAtEnd = std::ssize(pages);
            // Both busy flags must already be down inside the event, or a host could not start
            // again from its handler.
            EXPECT_EQ(describe(link, {"GetTrioAllBusy", "GetTrifAllBusy"}), "False|False");
        });
    }

    // Gives the run's end event as "kind last finished".
    QString run(const char* start)
    {
        // Cleared before the start, because a run without pages ends within the starting call
        // itself.
        ends.clear();
        // The start gives False even when a run begins, so the outcome is told by the end event
        // alone.
        EXPECT_FALSE(succeeds(start));
        EXPECT_TRUE(test::waitUntil([this] { return !ends.isEmpty(); }));
        // Drops the run's page events, so that the count begins at zero for the next run.
        pages.clear();
        return ends.join(u',');
    }

    void changePageOf(int pivot, const QString& from, const QString& to)
    {
        tamper([=](const demo::Request& request, QString& html) {
            // The field holds six characters and then the pivot: "5235113" gives "3", and a pivot
            // of two digits is read whole.
            if (request.field(u"s").mid(6) == QString::number(pivot))
                html.replace(from, to);
        });
    }

    QStringList ends;
    std::ptrdiff_t pagesAtEnd = 0;
};

class WholeField : public WholeRace, public testing::WithParamInterface<Race> {};

TEST_P(WholeField, EveryTrioAndTrifectaIsUnderItsKey)
{
    const Race& race = GetParam();
    const int runners = race.runners;
    visit(race, odpsOdds_TRIO);
    // A trio is listed under its lowest horse, so the last pivot is two below the field: 3 of 5
    // runners, 10 of 12.
    EXPECT_EQ(run("PrepareTrioOddsAllData"), u"trio %1 True"_s.arg(runners - 2));
    EXPECT_EQ(describe(call("OddsTrioAll"), {"Count", "strOddsTime"}),
              u"%1|15:20現在"_s.arg(runners * (runners - 1) * (runners - 2) / 6));
    EXPECT_EQ(figuresOf(call("OddsTrioAll")), figuresOf(race, Bet::Trio));

    turnTo(odpsOdds_TRIFECTA);
    EXPECT_EQ(run("PrepareTrifOddsAllData"), u"trifecta %1 True"_s.arg(runners));
    // Scratched horses have no page of their own. With 12 runners and 3 scratched there are nine
    // pages, and eight events have come when the run ends. The last pivot is still reported as 12,
    // although that horse is scratched.
    EXPECT_EQ(pagesAtEnd, runners - race.scratched.size() - 1)
        << "the end comes before the last page's event";
    // Scratched horses keep their entries, so 12 runners give 12 * 11 * 10 = 1320 whatever was
    // scratched.
    EXPECT_EQ(call("OddsTrifAll").toObject()->call("Count"),
              Variant(runners * (runners - 1) * (runners - 2)));
    EXPECT_EQ(figuresOf(call("OddsTrifAll")), figuresOf(race, Bet::Trifecta));
}

// The test names come from the number of runners, and googletest wants them unique, so two races
// of the same size cannot both be listed.
INSTANTIATE_TEST_SUITE_P(Info, WholeField,
                         testing::Values(Race{.unpriced = {{2, 9, 17}, {18, 11, 3}}}, Race{.runners = 5},
                                         Race{.runners = 12, .scratched = {1, 6, 12}}),
                         [](const auto& field) { return std::to_string(field.param.runners) + "Runners"; });

TEST_F(WholeRace, StartsOnlyOnItsOwnPageAndMayEndAtOnce)
{
    visit({.runners = 2}, odpsOdds_TRIO);
    EXPECT_FALSE(succeeds("PrepareTrifOddsAllData"));
    EXPECT_FALSE(succeeds("GetTrifAllBusy"));
    EXPECT_FALSE(succeeds("PrepareTrioOddsAllData"));
    // Read without waiting: two runners make no trio, so the end event came during the start. The
    // refused trifecta start has added no event.
    EXPECT_EQ(ends, QStringList{"trio 0 True"});
}

TEST_F(WholeRace, ATroubledPageEndsItUnfinishedWithWhatWasGathered)
{
    // The pivot in the end event and the pivots gathered are separate figures. A damaged option
    // for pivot 4 leaves pivot 3's own table readable, so three pivots are kept, while the row
    // that ends with -1 still keeps two. With six runners a pivot has 5 * 4 = 20 entries.
    struct Trouble {
        QString from;
        QString to;
        QString end;
        int pivotsGathered;
    };
    // Each befalls the page of pivot 3.
    const Trouble troubles[] = {
        {"<th>1着</th>", "<th>一着</th>", "trifecta 2 False", 2},
        {"15:20現在", "15:20", "trifecta 2 False", 2},
        {"<td>", "<td>?", "trifecta 2 False", 2},
        {"<option value=\"5235114\"", "<option value=\"523511Z\"", "trifecta 3 False", 3},
        {"type=hidden name=g", "type=text name=g", "trifecta -1 False", 2},
        {"value=\"5235115\"", "value=\"5235115\" selected", "trifecta 2 False", 2},
        {"<h2>３連単オッズ", "<h2>ワイドオッズ", "trifecta 1 False", 2},
    };
    visit({.runners = 6}, odpsOdds_TRIFECTA);
    for (const auto& [from, to, end, pivotsGathered] : troubles) {
        changePageOf(3, from, to);
        // Held across the run to show that a start makes a new collection and does not refill the
        // one a host may still be reading.
        const Variant former = call("OddsTrifAll");
        EXPECT_EQ(run("PrepareTrifOddsAllData"), end) << to;
        EXPECT_NE(call("OddsTrifAll"), former);
        EXPECT_EQ(figuresOf(call("OddsTrifAll")).size(), pivotsGathered * 5 * 4) << to;
        ASSERT_EQ(turnTo(odpsOdds_TRIFECTA), psInfoOdds_TRIFECTA);
    }
}

// The browser closes what the site left open, so such a page reads as a smaller field.
TEST_F(WholeRace, APageCutShortEndsItUnfinished)
{
    struct Cut {
        OddsPage kind;
        const char* start;
        int pivot;
        int rowsKept;
        const char* end;
        int entries;
    };
    const Cut cuts[] = {
        // Pivot 1 gives ten trios; of the second row of pivot 2's table, three begin with 2.
        {odpsOdds_TRIO, "PrepareTrioOddsAllData", 2, 2, "trio 1 False", 10 + 3},
        // Two pivots of twenty; then the headings and the first row of pivot 3's.
        {odpsOdds_TRIFECTA, "PrepareTrifOddsAllData", 3, 3, "trifecta 2 False", 2 * 20 + 4},
    };
    visit({.runners = 6}, odpsOdds_TRIO);
    for (const auto& [kind, start, pivot, rowsKept, end, entries] : cuts) {
        // The row's values are copied into the handler because it runs on the server's threads.
        tamper([cut = pivot, rows = rowsKept](const demo::Request& request, QString& html) {
            if (request.field(u"s").mid(6) != QString::number(cut))
                return;
            // Steps to the last row to be kept and cuts just before the one after it. Heading rows
            // count too, so 3 rows of the trifecta table are two headings and one row of odds.
            qsizetype at = html.indexOf("<table class=ruled>");
            for (int row = 0; row < rows; ++row)
                at = html.indexOf("<tr>", at + 1);
            html.truncate(html.indexOf("<tr>", at + 1));
        });
        ASSERT_EQ(turnTo(kind), kind == odpsOdds_TRIO ? psInfoOdds_TRIO : psInfoOdds_TRIFECTA);
        EXPECT_EQ(run(start), end);
        EXPECT_EQ(figuresOf(call(kind == odpsOdds_TRIO ? "OddsTrioAll" : "OddsTrifAll")).size(), entries);
    }
}

TEST_F(WholeRace, TakesTheFirstOddsTimeThatIsNotEmpty)
{
    visit({.runners = 5}, odpsOdds_TRIO);
    tamper([](const demo::Request& request, QString& html) {
        const QString pivot = request.field(u"s").mid(6);
        // Pivot 1 has no time and pivots 2 and 3 have different ones, so "2時" shows both that an
        // empty time is passed over and that a later one does not replace the first.
        html.replace("15:20現在", pivot == "1" ? QString() : pivot + "時");
    });
    EXPECT_EQ(run("PrepareTrioOddsAllData"), "trio 3 True");
    EXPECT_EQ(describe(call("OddsTrioAll"), {"strOddsTime"}), "2時");
}

// A page is then always on its way, and may come at any moment of the new start.
TEST_F(WholeRace, AStartDuringARunBeginsAnewAndOnlyThatOneEnds)
{
    const Race race{.runners = 5, .scratched = {1}};
    visit(race, odpsOdds_TRIFECTA);
    int pagesUntilRestart = 0;
    Variant abandoned;
    link->advise([&](EventId event, auto) {
        // The counter goes on below zero after the restart, so the new run's pages do not start
        // yet another one.
        if (event == HTMLDocumentComplete && --pagesUntilRestart == 0) {
            abandoned = call("OddsTrifAll");
            call("PrepareTrifOddsAllData");
        }
    });
    for (const int pagesBefore : {1, 2, 3}) {
        pagesUntilRestart = pagesBefore;
        // run joins all the end events it finds, so an end from the abandoned run would show up in
        // this text.
        EXPECT_EQ(run("PrepareTrifOddsAllData"), "trifecta 5 True");
        EXPECT_NE(call("OddsTrifAll"), abandoned);
        EXPECT_EQ(figuresOf(call("OddsTrifAll")), figuresOf(race, Bet::Trifecta));
    }
}

TEST_F(WholeRace, AFrameThatCompletesFirstIsNotTakenForThePage)
{
    const Race race{.runners = 5};
    visit(race, odpsOdds_TRIO);
    // Each page waits for its picture until its frame has been announced.
    const auto framesSeen = std::make_shared<QSemaphore>();
    server.mount("/picture", [framesSeen](const demo::Request&) {
        // Holds back the page's own completion until its frame has been announced. The limit of 30
        // seconds turns a missed release into a delay instead of a hang.
        framesSeen->tryAcquire(1, 30'000);
        return demo::Reply::notFound();
    });
    server.mountPage("/frame.html", "<p>frame");
    link->advise([this, framesSeen](EventId event, auto) {
        // Frame and page are announced in turn, so an odd count means that the frame has just
        // completed.
        if (event == HTMLDocumentComplete && pages.size() % 2 == 1)
            framesSeen->release();
    });
    tamper([](const demo::Request& request, QString& html) {
        html += "<iframe src=/frame.html></iframe><img src=/picture" + request.field(u"s") + ">";
    });
    EXPECT_EQ(run("PrepareTrioOddsAllData"), "trio 3 True");
    EXPECT_EQ(figuresOf(call("OddsTrioAll")), figuresOf(race, Bet::Trio));
}

TEST_F(WholeRace, TheHostMayStartAgainFromTheEndEvent)
{
    visit({.runners = 4}, odpsOdds_TRIO);
    link->advise([this](EventId event, auto) {
        // Relies on the fixture's handler having added the first end already. Without the check on
        // the size, each end would start another run and the test would not settle.
        if (event == PrePareTrioOddsComplete && ends.size() == 1) {
            call("PrepareTrioOddsAllData");
            EXPECT_TRUE(succeeds("GetTrioAllBusy"));
        }
    });
    call("PrepareTrioOddsAllData");
    // Waits for two ends itself, since run would return after the first.
    ASSERT_TRUE(test::waitUntil([this] { return ends.size() == 2; }));
    EXPECT_EQ(ends.last(), "trio 2 True");
    EXPECT_EQ(figuresOf(call("OddsTrioAll")).size(), 4);
}

} // namespace
} // namespace zq::wagerlink
