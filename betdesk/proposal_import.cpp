#include "betdesk/proposal_import.h"

#include "betdesk/rules/bet_record.h"
#include "betdesk/rules/proposal.h"
#include "betdesk/store/programme.h"
#include "betdesk/ticket_desk.h"
#include "common/database_access.h"
#include "common/odds_lookup.h"
#include "common/races.h"

namespace zq::betdesk {
namespace {

const char* const procedure = "GetBunseki";
const char* const mixedDays = "当日分と翌日分とを同時に投票することはできません";
const char* const notOnSale = "投票データが不正です";

// One tick. A row leaves the table before it enters the list, so that nothing can list it twice: not a
// failed deletion, and not a restart.
class Import {
public:
    Import(Services& services, TicketDesk& desk, const db::Database& database, db::RecordSet rows)
        : m_services(services), m_desk(desk), m_database(database), m_rows(std::move(rows)),
          m_odds(services, database)
    {
    }

    bool run()
    {
        for (; !m_rows.atEnd(); m_rows.moveNext()) {
            try {
                takeRow();
            } catch (const Error& error) {
                // The rows behind would wait for the same lock. Any other failure is this row's alone.
                if (error.number() == errors::DatabaseLocked)
                    throw;
                m_services.log.Report(error, procedure);
            }
            if (m_services.EndRequested)
                return false;
        }
        return m_tookARow && !m_refusingRest && !m_desk.saleDay().isEmpty();
    }

private:
    void takeRow()
    {
        if (m_refusingRest)
            return consume();

        OwArgvBag proposal;
        TBTak(m_services, proposal, m_rows);
        const OwArgvBag asWritten = proposal;
        const bool isBet = !namesOnlyARace(proposal);
        if (isBet && !m_services.log.trap(procedure, [&] { describeBet(proposal); }))
            return consume();
        const QString raceKey = proposal.Item(keys::raceKey);
        proposal.setItem(keys::course, GetJomei(raceKey));
        proposal.setItem(keys::race, raceKey.mid(6));

        const ProposedRace race = raceOf(raceKey);
        const std::optional<QDate> raceDay = race.day;
        const DayVerdict verdict =
            judgeRaceDay(raceDay, m_desk.saleDay(), m_desk.betCount() > 0, m_services.clock().date());
        if (verdict == DayVerdict::OtherDayWhileBetsListed || verdict == DayVerdict::NotOnSale) {
            m_refusingRest = verdict == DayVerdict::OtherDayWhileBetsListed;
            complain(m_refusingRest ? mixedDays : notOnSale);
            // A box that the end request closed may never have been read.
            if (!m_services.EndRequested)
                consume();
            return;
        }
        if (isBet && verdict != DayVerdict::Unknown)
            if (const QString fault = checkProposal(asWritten, race.runners); !fault.isEmpty())
                return refuse(asWritten, fault);

        consume();
        if (verdict == DayVerdict::Today || verdict == DayVerdict::Tomorrow) {
            m_desk.switchDay(verdict == DayVerdict::Today ? 0 : 1);
            // Debug mode stays on the latest day, for whose race the bet would then be sent.
            if (m_desk.saleDay() != dateText(raceDay.value_or(QDate())))
                return complain(notOnSale);
        }
        if (namesOnlyARace(proposal))
            m_desk.chooseRace(proposal.Item(keys::course), proposal.Item(keys::race));
        else if (verdict != DayVerdict::Unknown)
            m_desk.ViewBet(std::move(proposal), m_odds);
        else
            m_services.log.inform("発売日が分からないため取り込みませんでした。(" + raceKey + " " +
                                      proposal.Item(keys::combination) + ")",
                                  procedure);
    }

    struct ProposedRace {
        std::optional<QDate> day;
        int runners = 0;
    };

    // Under a lock of our own: another program's would make the race look unknown, and the bet be dropped.
    // A fault of the database is no unknown race either: it ends the tick and leaves the proposal waiting.
    ProposedRace raceOf(const QString& raceKey)
    {
        db::Transaction undisturbed(m_services.AccessWorkspace);
        undisturbed.lock(m_database);
        ProposedRace race{GetRaceDate(m_services, m_database, raceKey, OnFailure::Throw)};
        if (race.day)
            race.runners = runnersOf(m_services, m_database, raceKey);
        return race;
    }

    // No bet of its kind: it is logged as the analysis tool wrote it, and never listed.
    void refuse(const OwArgvBag& proposal, const QString& fault)
    {
        QStringList fields;
        for (const auto& [key, value] : proposal)
            fields.append(key + u'=' + value);
        m_services.log.Report(
            {errors::InvalidCall, QString(notOnSale) + "。" + fault + " (" + fields.join(u' ') + u')'},
            procedure);
        complain(notOnSale);
        if (!m_services.EndRequested)
            consume();
    }

    void consume()
    {
        m_rows.remove();
        m_tookARow = true;
        m_desk.makeWayForProposal();
    }

    void complain(const QString& text)
    {
        m_services.messageBoxes.show(
            {.text = text, .icon = Message::Icon::Critical, .caption = "投票エラー"});
    }

    Services& m_services;
    TicketDesk& m_desk;
    db::Database m_database;
    db::RecordSet m_rows;
    OddsLookup m_odds;
    bool m_tookARow = false;
    bool m_refusingRest = false;
};

} // namespace

bool GetBunseki(Services& services, TicketDesk& desk)
{
    return services.log.trap(procedure, false, [&] {
        const db::Database database = DBOpn(services, services.settings.ZqMdbPath);
        if (!database)
            return false;
        db::RecordSet rows = TBOpn(
            services, database, "SELECT * FROM T分析結果テーブル ORDER BY レースキー, 予想ID, 種類, 買い目");
        return rows && Import(services, desk, database, std::move(rows)).run();
    });
}

} // namespace zq::betdesk
