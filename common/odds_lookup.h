#pragma once

#include "common/services.h"
#include "family/argv_bag.h"

#include <memory>

namespace zq {

// Prices the bets of one action of the user. The database is opened once, at the first bet, and a race's
// key, odds table or odds file is read once; make a new lookup for the next action, so that it sees what
// has changed since. It holds no lock.
class OddsLookup {
public:
    explicit OddsLookup(Services& services);
    // For an action that has already opened Zq.mdb.
    OddsLookup(Services& services, db::Database database);
    ~OddsLookup();
    Q_DISABLE_COPY_MOVE(OddsLookup)

    // Sets オッズ and 基準オッズ where odds are found, from 式別, 買い目 (馬枠 for ３連単) and レースキー; an
    // empty レースキー is first looked up from 日付, 場名 and レース. An error is reported, once for each
    // action, and leaves the rest of the bet as it was.
    void GetPatOdds(OwArgvBag& bet);

private:
    class Sources;

    std::unique_ptr<Sources> m_sources;
};

} // namespace zq
