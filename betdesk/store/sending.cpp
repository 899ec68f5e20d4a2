#include "betdesk/store/sending.h"

#include "betdesk/rules/bet_record.h"
#include "common/database_access.h"
#include "common/pat_commands.h"
#include "common/races.h"
#include "family/argv_grid.h"
#include "platform/runtime/numbers.h"

#include <map>

namespace zq::betdesk {
namespace {

// The access layer only reports its failures, but the user is to learn why nothing went out.
template <typename Result>
Result required(Services& services, Result result)
{
    if (!result)
        throw services.log.lastReport();
    return result;
}

} // namespace

void sendBets(Services& services, const OwArgvGrid& list, int betCount, const QString& saleDay)
{
    // Opening may show a message box, so it comes before any lock.
    const db::Database database = required(services, DBOpn(services, services.settings.ZqMdbPath));
    db::Transaction send(services.AccessWorkspace);
    // Otherwise a passing lock could make a race look unknown, and its bets would go out without their key.
    send.lock(database);
    db::RecordSet commands = required(services, TBOpn(services, database, patCommandTable));

    std::map<std::pair<QString, QString>, QString> raceKeys;
    const auto raceKeyOf = [&](const QString& course, const QString& race) {
        const auto [known, isNew] = raceKeys.try_emplace({course, race});
        if (isNew)
            known->second =
                GetRaceKey(services, database, toDateTime(saleDay).date(), course, toInteger(race));
        return known->second;
    };

    OwArgvBag bet{{"MODE", QString::number(static_cast<int>(PatRequest::Bet))}};
    for (int row = 1; row <= betCount; ++row) {
        list.GetRow(row, bet);
        const QString stake = bet.Item(keys::listedStake);
        if (stake.isEmpty())
            throw Error(errors::TypeMismatch, QString("%1 行目に購入金額がありません。").arg(row));
        bet.setItem(keys::raceKey, raceKeyOf(bet.Item(keys::course), bet.Item(keys::race)));
        bet.setItem(keys::stake, stake);
        commands.addNew();
        required(services, TBGiv(services, commands, bet));
        commands.update();
    }
    send.commit();
}

} // namespace zq::betdesk
