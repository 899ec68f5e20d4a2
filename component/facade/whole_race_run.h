#pragma once

#include "component/pages_info/odds_pages.h"

namespace zq::wagerlink {

// Gathers the trio or trifecta odds of a whole race, which the site shows one pivot horse to a page.
// It never waits: each step asks for the next pivot's page and returns.
class WholeRaceRun {
public:
    enum class BetType { Trio, Trifecta };

    // For the caller to tell the host, once the step that gave it has returned.
    struct End {
        std::int32_t lastPivot;
        bool finished;
    };

    explicit WholeRaceRun(BetType type) : m_type(type) {}

    // It grows while the run goes on; each start makes a new one.
    Ref<colOdds> odds() const { return m_odds; }
    bool busy() const { return m_busy; }

    // Does nothing on another page, or one without runners or pivots. A run under way starts over.
    std::optional<End> start(PGstate state, const Ref<Page>& page);
    // Takes in a page that has just been recognised, if it is the run's own. Any failure ends the run.
    std::optional<End> pageLoaded(PGstate state, const Ref<Page>& page);
    // After every recognition: any other page ends the run.
    std::optional<End> endUnlessOn(PGstate state);

private:
    PGstate ownState() const { return m_type == BetType::Trio ? psInfoOdds_TRIO : psInfoOdds_TRIFECTA; }
    PivotPage* ownPage(PGstate state, const Ref<Page>& page) const;
    bool readField(PivotPage& page);
    std::optional<End> collect(PivotPage& page);
    std::optional<End> advance(const PivotPage& page, std::int32_t lastPivot);
    void addPlaceholders(std::int32_t pivot);
    // Those that the pivot's page must give to the run: with the pivot first, and the rest in any order.
    std::int64_t combinationsOf(std::int32_t pivot) const;
    End end(std::int32_t lastPivot, bool finished);

    BetType m_type;
    Ref<colOdds> m_odds = make<colOdds>();
    bool m_busy = false;
    // Started over while the former run's page was on its way. If that page wins, we ask again from it.
    bool m_overtaking = false;
    std::int32_t m_runners = 0;
    BooleanArray m_offered = noPivots();
    std::int32_t m_requestedPivot = 0;
    std::int32_t m_shownPivot = 0;
};

} // namespace zq::wagerlink
