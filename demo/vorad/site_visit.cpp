#include "demo/vorad/site_visit.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>

namespace vorad {
namespace {

constexpr auto patience = std::chrono::seconds(60);
constexpr int yenPerUnit = 100;

const std::vector<std::string> weekdays = {"日", "月", "火", "水", "木", "金", "土"};

// By name, because the bet manager numbers ワイド and 馬単 the other way round.
const std::map<std::string, SikiBetsu> betTypes = {
    {"単勝", sbWin},    {"複勝", sbPlace},  {"枠連", sbWakuRen}, {"馬連", sbUmaRen},
    {"ワイド", sbWide}, {"馬単", sbUmaTan}, {"３連複", sbTrio},  {"３連単", sbTrifecta},
};

} // namespace

SiteVisit::SiteVisit()
{
    const ZqEventSink notePage = [](void* pages, int32_t event, const ZqValue* arguments, int32_t) {
        if (event == HTMLDocumentComplete)
            static_cast<std::deque<PGstate>*>(pages)->push_back(PGstate{arguments[0].as.integer});
    };
    m_link.listen(notePage, &m_loadedPages);
}

// A command answers False when the page does not offer what it asks for.
template <typename... Arguments>
void SiteVisit::command(const char* member, const Arguments&... arguments)
{
    if (!m_link.call(member, arguments...).isTrue())
        throw std::runtime_error(std::string("the page refused ") + member);
}

// Pages load, and events arrive, only while the host processes messages.
PGstate SiteVisit::awaitPage(std::initializer_list<PGstate> expected)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (m_loadedPages.empty()) {
        if (std::chrono::steady_clock::now() > deadline) {
            m_link.call("btnStop");
            throw std::runtime_error("the site does not answer");
        }
        ZqProcessMessages(10);
    }
    const PGstate page = m_loadedPages.front();
    m_loadedPages.pop_front();
    if (std::ranges::find(expected, page) == expected.end())
        throw std::runtime_error("the site shows an unexpected page, of state " + std::to_string(page));
    return page;
}

void SiteVisit::logIn(const Account& account)
{
    m_link.assign("INET_ID", account.inetId);
    m_link.assign("PAT_MEMBER_NO", account.memberNo);
    m_link.assign("PASS_NO", account.password);
    m_link.assign("P_ARS_NO_ID", account.parsNo);
    m_link.assign("strBetLoginUrl", account.site);

    m_link.call("Navigate_BetLogin");
    awaitPage({psBetLogin});
    command("btnlogin");
    awaitPage({psBetLogin});
    // On the site that it was built for, which strUrl names at first, the library takes the second step.
    if (account.site != m_link.call("strUrl").text())
        command("btnlogin");

    // A refusal shows the login page again. It is not retried, because that can lock the account.
    if (awaitPage({psBetInfo, psBetMenu}) == psBetInfo) {
        command("btnOK");
        awaitPage({psBetMenu});
    }
}

void SiteVisit::enter(const std::vector<Bet>& bets)
{
    command("btnGoBetInput");
    awaitPage({psBetInput});
    for (const Bet& bet : bets)
        enter(bet);
    command("btnGoBetConfirm");
    awaitPage({psBetConfirm});
}

void SiteVisit::enter(const Bet& bet)
{
    if (bet.weekday < 0)
        throw std::runtime_error("a race is not in the programme");
    command("setJou", bet.course, weekdays.at(bet.weekday));
    command("setRace", bet.race);
    command("setSikiBetsu", betTypes.at(bet.type));
    command("setUmaKumi", ukNoraml);

    std::istringstream numbers(bet.combination);
    int row = usg1;
    for (std::string number; std::getline(numbers, number, '-'); ++row)
        command("setUmaNo", std::stoi(number), row);

    command("setMaisuu", bet.yen / yenPerUnit);
    command("setKaime");
}

// The total is ours and not read from the page, so the site refuses a list that it got wrong.
void SiteVisit::vote(int totalYen)
{
    command("BetConfPackage", totalYen);
    awaitPage({psBetResult});
}

Receipt SiteVisit::latestReceipt()
{
    command("btnGoBetMenu");
    awaitPage({psBetMenu});
    command("btnGoInqLogin");
    awaitPage({psInqLogin});
    command("setIDPass");
    command("btnlogin");
    awaitPage({psInqMenu});
    command("btnGoInqBetResultLast");
    awaitPage({psInqBetResult});

    command("PrepareData");
    const Value receipt = m_link.call("objBetNo");
    return {.number = receipt.call("BetNo").text(),
            .bets = receipt.call("BetDatas").call("Count").number(),
            .yen = receipt.call("BetMoney").number()};
}

} // namespace vorad
