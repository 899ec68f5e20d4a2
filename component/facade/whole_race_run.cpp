#include "component/facade/whole_race_run.h"

#include <algorithm>
#include <utility>

namespace zq::wagerlink {
namespace {

Ref<clsOdds> copyOf(const clsOdds& entry)
{
    auto copy = make<clsOdds>();
    copy->Kaime = entry.Kaime;
    copy->Odds = entry.Odds;
    copy->Torikeshi = entry.Torikeshi;
    copy->Sale = entry.Sale;
    return copy;
}

bool requestPivot(const PivotPage& page, std::int32_t pivot)
{
    try {
        return page.setPivotHorse(pivot, true);
    } catch (const Error&) {
        return false;
    }
}

bool isLoading(const Page& page)
{
    return page.control()->browser().busy();
}

} // namespace

PivotPage* WholeRaceRun::ownPage(PGstate state, const Ref<Page>& page) const
{
    return state == ownState() ? dynamic_cast<PivotPage*>(page.get()) : nullptr;
}

std::optional<WholeRaceRun::End> WholeRaceRun::start(PGstate state, const Ref<Page>& page)
{
    PivotPage* shown = ownPage(state, page);
    if (!shown)
        return std::nullopt;
    // The browser loads on while we read, so the next pivot's page may replace this one at any moment.
    const bool overtaking = m_busy && isLoading(*shown);
    if (!overtaking && !readField(*shown))
        return std::nullopt;
    m_overtaking = overtaking;
    m_busy = true;
    m_shownPivot = 0;
    m_odds = make<colOdds>();
    return advance(*shown, 0);
}

bool WholeRaceRun::readField(PivotPage& page)
{
    page.GetcmboPivotHorseData();
    const std::int32_t runners = page.base().HorseNum();
    if (runners == 0 || !page.getPivotHorseFlg(m_offered))
        return false;
    m_runners = runners;
    return true;
}

std::optional<WholeRaceRun::End> WholeRaceRun::pageLoaded(PGstate state, const Ref<Page>& page)
{
    PivotPage* shown = ownPage(state, page);
    // News of a frame, or of a page that is being left, may come before the page that was asked for.
    if (!m_busy || !shown || isLoading(*shown))
        return std::nullopt;
    try {
        return collect(*shown);
    } catch (const Error&) {
        return end(m_shownPivot - 1, false);
    }
}

std::optional<WholeRaceRun::End> WholeRaceRun::endUnlessOn(PGstate state)
{
    if (!m_busy || state == ownState())
        return std::nullopt;
    return end(m_shownPivot - 1, false);
}

std::optional<WholeRaceRun::End> WholeRaceRun::collect(PivotPage& page)
{
    m_shownPivot = page.GetPivotHorse();
    if (std::exchange(m_overtaking, false) && m_shownPivot != m_requestedPivot) {
        m_shownPivot = 0;
        return advance(page, m_requestedPivot - 1);
    }
    // Going on from another pivot would finish with some missing, or go round for ever.
    if (m_shownPivot != m_requestedPivot || !page.PrepareData())
        return end(std::min(m_shownPivot, m_requestedPivot) - 1, false);

    if (m_odds->strOddsTime.isEmpty())
        m_odds->strOddsTime = page.odds()->strOddsTime;
    // A trio that begins with another horse came with that horse's page.
    const QString prefix = horseKey(m_shownPivot);
    std::int64_t copied = 0;
    for (const Ref<clsOdds>& entry : page.odds()->col()->objects<clsOdds>()) {
        if (entry->Kaime.startsWith(prefix)) {
            m_odds->add(copyOf(*entry));
            ++copied;
        }
    }
    // A page cut short reads as a smaller field, and the run would end as if it had all.
    if (copied < combinationsOf(m_shownPivot))
        return end(m_shownPivot - 1, false);
    return advance(page, m_shownPivot);
}

std::int64_t WholeRaceRun::combinationsOf(std::int32_t pivot) const
{
    const std::int64_t after = m_runners - pivot;
    const std::int64_t others = m_runners - 1;
    return m_type == BetType::Trio ? after * (after - 1) / 2 : others * (others - 1);
}

std::optional<WholeRaceRun::End> WholeRaceRun::advance(const PivotPage& page, std::int32_t lastPivot)
{
    // A trio is gathered under its smallest number, which the last two horses never are.
    const std::int32_t finalPivot = m_type == BetType::Trio ? m_runners - 2 : m_runners;
    for (; lastPivot < finalPivot; ++lastPivot) {
        const std::int32_t pivot = lastPivot + 1;
        if (m_offered.at(pivot)) {
            m_requestedPivot = pivot;
            if (requestPivot(page, pivot) || m_overtaking)
                return std::nullopt;
            return end(lastPivot, false);
        }
        addPlaceholders(pivot);
    }
    return end(lastPivot, true);
}

// A horse that is not offered has been scratched, and every combination with it.
void WholeRaceRun::addPlaceholders(std::int32_t pivot)
{
    // Keys have two digits for a horse; a damaged count must not fill the memory.
    if (m_runners > 99)
        throw Error(errors::SubscriptOutOfRange);
    for (std::int32_t second = 1; second <= m_runners; ++second) {
        for (std::int32_t third = 1; third <= m_runners; ++third) {
            const bool belongs = m_type == BetType::Trio
                                     ? pivot < second && second < third
                                     : second != pivot && third != pivot && second != third;
            bool scratched = true;
            if (belongs)
                m_odds->Add_Odds(horseKey(pivot) + horseKey(second) + horseKey(third), "0", scratched);
        }
    }
}

WholeRaceRun::End WholeRaceRun::end(std::int32_t lastPivot, bool finished)
{
    m_busy = false;
    return {lastPivot, finished};
}

} // namespace zq::wagerlink
