#pragma once

#include "betdesk/rules/listed_bet.h"
#include "betdesk/widgets/amount_panel.h"

#include <QWidget>

#include <vector>

namespace zq {
class OddsLookup;
struct Services;
} // namespace zq

namespace zq::betdesk {

class BetCountLabel;
class BetList;
class ListBar;
class RaceBar;
class SelectionPanel;

// The inside of the window: it lays the panels out and says what their buttons do to one another.
class TicketDesk final : public QWidget {
    Q_OBJECT

public:
    // The toolbar takes its place at the end of the top bar.
    TicketDesk(Services& services, QWidget* toolbar);

    // Today's first race, 馬連 and 通常, and an empty list.
    void startUp();
    void focusList();

    QString saleDay() const;
    int betCount() const;
    // To today (0) or tomorrow (1), with no race chosen.
    void switchDay(int offset);
    void chooseRace(const QString& course, const QString& race);
    // Gives up a change of stake, and what was being marked on the first two pads.
    void makeWayForProposal();
    // A press made while the window waited for the database was meant for the bets seen until then, and must
    // neither send nor clear the proposals that have come since. Other events run meanwhile.
    void dropWaitingPresses(int betsSeen);

    // Prices a bet and appends it; while a listed bet is loaded, it takes that one's place.
    void ViewBet(OwArgvBag record, OddsLookup& odds);

signals:
    void statusChanged(const QString& text);
    void betsSent();

private:
    void layOut(QWidget* toolbar);
    void connectPanels();

    void cmdZen_Click();
    void SetCombo(int offset);
    void SetTousu();

    void cmdOK_Click(AmountPanel::Use use);
    void addSelectedBets();
    ListedBet GetDataKaime() const;
    void distribute(AmountPanel::Use use);
    void tellAmountWasRefused();
    bool passes(const QString& complaint);

    // Prices them for the sale day's races, whatever odds they had.
    void ViewBet(std::vector<ListedBet> bets);
    void enterList(std::vector<ListedBet> bets);
    void sprData_Click(int row);
    void cmdDelete_Click();
    void cmdDeleteRow_Click();
    void showCountAndTotal();

    void cmdBet_Click();
    void tellNothingWasSent(const QString& reason);
    void cmdRireki_Click();

    Services& m_services;
    RaceBar* m_races;
    SelectionPanel* m_selection;
    AmountPanel* m_amount;
    BetCountLabel* m_count;
    ListBar* m_listBar;
    BetList* m_list;

    std::vector<ListedBet> m_lastBets; // LastBets: those of the last send that went out
};

} // namespace zq::betdesk
