#pragma once

#include "component/pages_info/info_base.h"

// Every read fills new collections, so those that the host already holds never change.
namespace zq::wagerlink {

class pageInfoRaceCard : public InfoPage {
    ZQ_AUTOMATION_CLASS(pageInfoRaceCard)

private:
    bool findRaceCardTable(const Document& page);
    void readRaceCard(const Node& table);

    Ref<Collection> m_runners = make<Collection>();
};

// The payouts of every race of a day.
class pageInfoPayBack : public InfoPage {
    ZQ_AUTOMATION_CLASS(pageInfoPayBack)

private:
    bool PrepareData();
    void readPayBackTable(const NodeList& rows);

    Ref<Collection> m_races = make<Collection>();
};

// The finishers and the payouts of one race.
class pageInfoRaceResult : public InfoPage {
    ZQ_AUTOMATION_CLASS(pageInfoRaceResult)

private:
    bool PrepareData();
    void readHorseResultTable(const Node& table);
    void readPayBackTable(const Node& table);

    Ref<Collection> m_races = make<Collection>();
    Ref<Collection> m_finishers = make<Collection>();
};

} // namespace zq::wagerlink
