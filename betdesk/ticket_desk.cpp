/*
 * Ties the race bar, the selection pads, the amount panel and the bet list together. Panel signals
 * reach the handlers through connectPanels, which lets the log trap their errors. Marks and amount
 * are checked, expanded into single bets, priced in ViewBet and put into the list by enterList;
 * cmdBet_Click sends a copy of the list, keeps it in m_lastBets and clears the list. Much depends
 * on whether the list has a loaded bet: with one, an entry replaces it, without one, entries are
 * appended.
 */
#include "betdesk/ticket_desk.h"

#include "betdesk/rules/expansion.h"
#include "betdesk/rules/validation.h"
#include "betdesk/store/programme.h"
#include "betdesk/store/sending.h"
#include "betdesk/widgets/bet_list.h"
#include "betdesk/widgets/list_bar.h"
#include "betdesk/widgets/race_bar.h"
#include "betdesk/widgets/selection_panel.h"
#include "common/odds_lookup.h"
#include "platform/runtime/format.h"
#include "platform/system/busy_pointer.h"
#include "platform/system/controls.h"

#include <QGridLayout>

namespace zq::betdesk {

TicketDesk::TicketDesk(Services& services, QWidget* toolbar)
    : m_services(services), m_races(new RaceBar),
      m_selection(new SelectionPanel(services.log, services.messageBoxes)), m_amount(new AmountPanel),
      m_count(new BetCountLabel), m_listBar(new ListBar), m_list(newControl<BetList>("sprData"))
{
    // The panels were made without a parent. Adding them to the layouts installed on this widget
    // gives them one, and with it an owner.
    layOut(toolbar);
    connectPanels();
}

// The order in which the panels are added is the tab order.
void TicketDesk::layOut(QWidget* toolbar)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 0);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    top->addWidget(m_races);
    top->addStretch();
    top->addWidget(toolbar);

    auto* frames = new QGridLayout;
    layout->addLayout(frames);
    frames->addWidget(m_selection, 0, 0);
    frames->addWidget(m_count, 1, 0, Qt::AlignLeft);
    frames->addWidget(m_amount, 0, 1, 2, 1);
    // Only the list grows with the window.
    m_amount->setMaximumWidth(m_amount->minimumSizeHint().width() * 5 / 4);
    // Column 2 holds nothing. It takes the width that is left once m_amount has reached its
    // maximum, a quarter more than its hint: 250 pixels for a hint of 200.
    frames->setColumnStretch(1, 1000);
    frames->setColumnStretch(2, 1);

    layout->addWidget(m_listBar);
    layout->addWidget(m_list, 1);
}

void TicketDesk::connectPanels()
{
    // An error ends the handler and is reported under its name.
    const auto handle = [this]<typename... Arguments>(auto* panel, auto signal, const char* name,
                                                      void (TicketDesk::*handler)(Arguments...)) {
        // The name is kept as a bare pointer, so it must outlive the connection, as a string
        // literal does.
        connect(panel, signal, this, [this, name, handler](Arguments... arguments) {
            m_services.log.trap(name, [&] { (this->*handler)(arguments...); });
        });
    };
    handle(m_races, &RaceBar::raceChanged, "SetTousu", &TicketDesk::SetTousu);
    handle(m_races, &RaceBar::daySwitchPressed, "cmdZen_Click", &TicketDesk::cmdZen_Click);
    handle(m_amount, &AmountPanel::amountUsed, "cmdOK_Click", &TicketDesk::cmdOK_Click);
    handle(m_amount, &AmountPanel::amountRefused, "cmdNum_Click", &TicketDesk::tellAmountWasRefused);
    handle(m_list, &BetList::rowClicked, "sprData_Click", &TicketDesk::sprData_Click);
    handle(m_listBar, &ListBar::sendPressed, "cmdBet_Click", &TicketDesk::cmdBet_Click);
    handle(m_listBar, &ListBar::deleteAllPressed, "cmdDelete_Click", &TicketDesk::cmdDelete_Click);
    handle(m_listBar, &ListBar::deleteRowPressed, "cmdDeleteRow_Click", &TicketDesk::cmdDeleteRow_Click);
    handle(m_listBar, &ListBar::recallPressed, "cmdRireki_Click", &TicketDesk::cmdRireki_Click);
}

void TicketDesk::startUp()
{
    // The list is still empty, so newRow() is 0 and nothing gets loaded. The programme has to be
    // shown before its first race can be chosen.
    sprData_Click(m_list->newRow());
    SetCombo(0);
    m_races->chooseFirstRace();
    m_selection->choose(BetType::Quinella);
    m_selection->choose(BetMethod::Normal);
}

void TicketDesk::focusList()
{
    m_list->setFocus();
}

QString TicketDesk::saleDay() const
{
    return m_races->saleDay();
}

int TicketDesk::betCount() const
{
    return m_list->rows().betCount();
}

void TicketDesk::chooseRace(const QString& course, const QString& race)
{
    m_races->choose(course, race);
}

void TicketDesk::switchDay(int offset)
{
    // SetTousu reads the sale day back from the race bar, so the day is set before a new programme
    // is shown.
    m_races->setDayOffset(offset);
    m_races->setSaleDay(dateText(m_services.clock().date().addDays(offset)));
    SetCombo(offset);
}

void TicketDesk::cmdZen_Click()
{
    // sendBets takes one sale day for the whole list, so after a switch the bets already entered
    // would go out for the other day.
    if (betCount() > 0) {
        m_services.messageBoxes.show({.text = "投票データ入力中は、切り替えできません",
                                      .icon = Message::Icon::Critical,
                                      .caption = "日付切り替え"});
        return;
    }
    // Turns 0 into 1 and 1 into 0.
    switchDay(1 - m_races->dayOffset());
    m_races->chooseFirstRace();
}

void TicketDesk::SetCombo(int offset)
{
    m_races->showProgramme(readProgramme(m_services, offset));
}

void TicketDesk::SetTousu()
{
    m_selection->setRunnerCount(readRunnerCount(m_services, saleDay(), m_races->course(), m_races->race()));
}

void TicketDesk::cmdOK_Click(AmountPanel::Use use)
{
    if (use == AmountPanel::Use::AddBets)
        addSelectedBets();
    else
        distribute(use);
}

void TicketDesk::addSelectedBets()
{
    const Selection selection = m_selection->selection();
    // The check gives back a complaint, and an empty one means that the bets may be entered.
    if (!passes(DataCheckKaime(selection, m_amount->amount())))
        return;

    const QStringList combinations = expand(selection);
    std::vector<ListedBet> bets;
    // The pointer leads into the list's own storage, so the bet is copied before ViewBet changes
    // the list. Without a loaded bet, each combination gets a copy of the same template: three
    // combinations make three bets of equal stake.
    if (const ListedBet* loaded = m_list->loadedBet(); !loaded) {
        bets.assign(combinations.size(), GetDataKaime());
        for (qsizetype i = 0; i < combinations.size(); ++i)
            bets[i].combination = combinations[i];
    } else if (!combinations.isEmpty()) {
        // Not rebuilt from the controls: they show another race when the bet's own is not on offer.
        bets.emplace_back(*loaded).stake = m_amount->amount();
    }
    ViewBet(std::move(bets));
    // Asked again, because enterList moves on after a change. If another bet is loaded now, the
    // pads show that bet and must keep their marks; if the last bet was changed, the new row is
    // current and the pads are cleared.
    if (!m_list->loadedBet())
        m_selection->clearVisiblePads();
}

// What the single bets of one press have in common.
ListedBet TicketDesk::GetDataKaime() const
{
    // The race number is padded to two digits, so race 5 is listed as 05.
    return {.course = m_races->course(),
            .race = formatNumber(m_races->race().toInt(), u"00"),
            .type = captionOf(m_selection->selection().type),
            .stake = m_amount->amount()};
}

void TicketDesk::distribute(AmountPanel::Use use)
{
    const Distribution distribution = use == AmountPanel::Use::SameForAll  ? stakeEachWith
                                      : use == AmountPanel::Use::EvenSplit ? splitEvenly
                                                                           : splitForEqualPayout;
    // Works on all listed bets, whichever is loaded. When the distribution returns false the
    // stakes are unchanged, so count and total need no update.
    if (passes(checkAmount(m_amount->amount())) &&
        m_list->rows().distribute(distribution, m_amount->amount()))
        showCountAndTotal();
}

void TicketDesk::tellAmountWasRefused()
{
    // The text is never empty, so passes shows it, and its result has no use here.
    passes("購入金額は" + formatNumber(largestAmount, u"#,##0") +
           "円までです。\r\n入力された金額は取り消しました。");
}

bool TicketDesk::passes(const QString& complaint)
{
    if (!complaint.isEmpty())
        m_services.messageBoxes.show({complaint, Message::Icon::Critical});
    return complaint.isEmpty();
}

void TicketDesk::ViewBet(OwArgvBag record, OddsLookup& odds)
{
    // The lookup comes before enterList, so an error in it leaves the list as it was. The caller
    // provides the OddsLookup, while the other overload makes its own.
    m_services.log.trap("ViewBet", [&] {
        odds.GetPatOdds(record);
        enterList({listedBetFrom(record)});
    });
}

// All at once, so that thousands of bets cost one reading of the odds and one change of the list.
void TicketDesk::ViewBet(std::vector<ListedBet> bets)
{
    // While a bet is loaded, enterList takes bets.front(), which an empty vector does not have. A
    // recall before the first send arrives here with no bets.
    if (bets.empty())
        return;
    m_services.log.trap("ViewBet", [&] {
        OddsLookup odds(m_services);
        priceAfresh(bets, saleDay(),
                    {.lookUp = [&](OwArgvBag& record) { odds.GetPatOdds(record); },
                     .lookUpTrifecta =
                         [&](const QString& raceKey, const QString& combination) {
                             const SanrentanOdds found = odds.sanrentanOdds(raceKey, combination);
                             return TenthsOfOdds{found.odds, found.baseOdds};
                         }});
        enterList(std::move(bets));
    });
}

// Needs at least one bet while a listed one is loaded. The races are tried first, since the bets
// are moved from further down.
void TicketDesk::enterList(std::vector<ListedBet> bets)
{
    // The selectors follow the last bet whose race they offer.
    for (auto bet = bets.rbegin(); bet != bets.rend(); ++bet)
        if (m_races->choose(bet->course, bet->race))
            break;

    // A change uses just the first bet and then loads the next row, so that stakes can be changed
    // one after another. After the last bet that row is the new row: with 3 bets, changing row 2
    // leads to row 3, and bets are added again.
    if (m_list->loadedBet()) {
        m_list->rows().replace(m_list->currentRow(), std::move(bets.front()));
        sprData_Click(m_list->currentRow() + 1);
    } else {
        m_list->rows().append(std::move(bets));
        // newRow() is asked after the append, when it counts the added bets: 3 bets and 2 more
        // make it 5.
        m_list->setCurrentRow(m_list->newRow());
    }
    showCountAndTotal();
}

// Without a loaded bet, the proposal passed to ViewBet next is appended instead of replacing a
// listed bet.
void TicketDesk::makeWayForProposal()
{
    if (m_list->loadedBet())
        sprData_Click(m_list->newRow());
    m_selection->clearPad(0);
    m_selection->clearPad(1);
}

// The presses are dropped whatever betsSeen is; only the box depends on it.
void TicketDesk::dropWaitingPresses(int betsSeen)
{
    // With none, it was an impatient second press behind a send that did go out.
    if (m_listBar->dropWaitingPresses() && betsSeen > 0)
        tellNothingWasSent("ベットが追加されました。確認してから投票してください。");
}

// Takes the index of a bet, which gets loaded, or newRow(), which loads nothing. The result of
// choose is ignored: when the bet's race is not on offer the selectors show another, which is why
// addSelectedBets copies the loaded bet.
void TicketDesk::sprData_Click(int row)
{
    m_list->setCurrentRow(row);
    const ListedBet* bet = m_list->loadedBet();
    m_listBar->enableRowDeletion(bet != nullptr);
    if (bet) {
        m_races->choose(bet->course, bet->race);
        m_selection->showListedBet(betTypeNamed(bet->type), bet->combination);
    } else {
        m_selection->startNewBet();
    }
    emit statusChanged(bet ? "選択されたベットを変更（金額のみ）します" : "ベットを追加します");
}

void TicketDesk::cmdDelete_Click()
{
    // The model reset also invalidates the list's loaded index, so newRow() is 0 and no bet is
    // loaded afterwards.
    m_list->rows().clear();
    m_count->showCount(0);
    focusList();
    sprData_Click(m_list->newRow());
    m_listBar->showTotal(std::nullopt);
}

void TicketDesk::cmdDeleteRow_Click()
{
    if (!m_list->loadedBet())
        return;
    // Kept in a variable, because once the row is gone no bet is loaded and currentRow() would
    // give the new row.
    const int row = m_list->currentRow();
    m_list->rows().remove(row);
    focusList();
    // The same number now means the bet that followed. Of 4 bets, removing row 1 loads the former
    // row 2; removing row 3 leaves 3 bets, and row 3 is the new row.
    sprData_Click(row);
    showCountAndTotal();
}

void TicketDesk::showCountAndTotal()
{
    m_count->showCount(betCount());
    m_listBar->showTotal(m_list->rows().totalStake());
    m_list->fitColumns();
}

void TicketDesk::cmdBet_Click()
{
    // A click that queued up behind a send would go on to send the empty list, and wipe out the history.
    if (!isVisible())
        return;

    // A copy: the send can show a box, and events that run while it is open must not pull the bets away.
    std::vector<ListedBet> bets = m_list->rows().bets();
    // The lambda limits the life of the busy pointer, which ends before the failure box is shown.
    const auto failure = [&] {
        const BusyPointer busy;
        return sendBets(m_services, bets, saleDay());
    }();
    // On failure the list and m_lastBets stay as they are, so the same bets can be sent again.
    if (failure) {
        m_services.log.Report(failure->error, "cmdBet_Click");
        tellNothingWasSent(failure->reason);
        return;
    }
    m_lastBets = std::move(bets);
    // Clearing before the signal means that whoever handles betsSent finds betCount() at 0.
    cmdDelete_Click();
    emit betsSent();
}

// The text says that not one bet was placed, so it may be shown only where that is certain: after
// a SendFailure, or when the press was dropped before any send.
void TicketDesk::tellNothingWasSent(const QString& reason)
{
    m_services.messageBoxes.show(
        {.text = "投票データを送信できませんでした。\r\n投票は１件も行われていません。\r\n" + reason,
         .icon = Message::Icon::Critical,
         .caption = "投票エラー"});
}

void TicketDesk::cmdRireki_Click()
{
    // Clearing first also unloads a bet. With one loaded, enterList would put the first recalled
    // bet in its place and lose the others.
    cmdDelete_Click();
    // Passed as a copy, so the same bets can be recalled again. Their stakes are kept and their
    // odds are looked up anew.
    ViewBet(m_lastBets);
}

} // namespace zq::betdesk
