#pragma once

#include "common/services.h"
#include "family/argv_bag.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace zq {

// Odds in tenths: 1234 is 123.4.
struct SanrentanOdds {
    std::optional<std::int64_t> odds;
    std::optional<std::int64_t> baseOdds;
};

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
    // What GetPatOdds finds for a ３連単 bet of a race whose key it has found, as numbers and without a
    // record, for the thousands of bets of one press. The combination is as shown, with hyphens.
    SanrentanOdds sanrentanOdds(const QString& raceKey, QStringView shownCombination);

private:
    class Sources;

    std::unique_ptr<Sources> m_sources;
};

} // namespace zq
