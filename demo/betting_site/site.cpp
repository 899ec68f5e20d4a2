/*
 * Answers the betting site's requests from memory. Site mounts one handler at the server's root;
 * State::answer() finds the path in a table, knows the visitor by the session cookie, and runs the
 * page function if the visitor has come far enough, or else shows the first login. One mutex
 * guards what requests and the methods of Site share. The page functions run while it is held, so
 * they must not lock it again.
 */
#include "demo/betting_site/site.h"

#include "demo/betting_site/pages.h"
#include "demo/practice_server.h"
#include "platform/runtime/format.h"

#include <QUuid>

#include <condition_variable>
#include <mutex>

namespace zq::demo::betting {
namespace {

constexpr int betsForOneDay = 9000;
const QString sessionCookie = "bettor";
const QString wrongAccount = "加入者番号、暗証番号またはP-ARS番号が違います。";
const QString unsaleable = "発売していない買い目があります。";

// How far a visitor has come. Each stage includes those before it.
enum class Stage { Stranger, Identified, Betting, Inquiring };

} // namespace

class Site::State {
public:
    explicit State(Setup setup) : m_setup(std::move(setup)) {}

    Reply answer(const Request& request)
    {
        std::unique_lock lock(mutex);
        const auto route = routes().constFind(request.path);
        if (route == routes().cend())
            return Reply::notFound();

        const QString known = request.cookies.value(sessionCookie);
        // An id that is not on record is never adopted; its visitor gets a new one and starts
        // over.
        const QString session =
            m_sessions.contains(known) ? known : QUuid::createUuid().toString(QUuid::Id128);
        // operator[] enters a new visitor with the enum's zero value, Stranger. The pointer is not
        // read after the wait below, when another request may have moved it.
        m_stage = &m_sessions[session];
        // Stages compare by their order in the enum: a visitor at Betting who asks for
        // balance.cgi, which needs Inquiring, gets the first login page but keeps the stage.
        Reply reply{*m_stage >= route->needs ? route->page(*this, request)
                                             : firstLoginPage("ログインしてください。")};
        reply.cookies[sessionCookie] = session;

        if (route->isVote) {
            // Taking the fault also clears it, so one vote uses it up, even a refused one. By now
            // the page function has run, so the vote is already on record.
            const Fault fault = std::exchange(nextFault, Fault::None);
            reply.dropped = fault == Fault::DropConnection;
            stalled |= fault == Fault::Stall;
            // The wait gives up the mutex, so other requests and resume() can go on meanwhile. A
            // vote without a stall of its own passes at once, even while another is held.
            resumed.wait(lock, [&] { return fault != Fault::Stall || !stalled; });
        }
        return reply;
    }

    std::mutex mutex;
    std::condition_variable resumed;
    QList<Vote> votes;
    int loginAttempts = 0;
    Fault nextFault = Fault::None;
    bool stalled = false;

private:
    struct Route {
        Stage needs;
        std::function<QString(State&, const Request&)> page;
        bool isVote = false;
    };

    static const QMap<QString, Route>& routes()
    {
        using enum Stage;
        static const QMap<QString, Route> table = {
            {"/", {Stranger, [](State&, const Request&) { return firstLoginPage(); }}},
            {"/pw_080_i.cgi", {Stranger, &State::logIn}},
            {"/logout.cgi", {Stranger, &State::logOut}},
            {"/menu.cgi",
             {Betting, [](State& site, const Request&) { return betMenuPage(site.meetings()); }}},
            {"/input.cgi",
             {Betting, [](State& site, const Request&) { return betInputPage(site.meetings()); }}},
            {"/confirm.cgi", {Betting, &State::confirm}},
            // Open to all, so that even a stranger's vote is on record.
            {"/pw_070_i.cgi", {Stranger, &State::vote, true}},
            {"/dojo.cgi", {Betting, [](State&, const Request&) { return dojoMenuPage(); }}},
            {"/inquiry_login.cgi", {Betting, &State::logInToInquiries}},
            {"/inquiry.cgi", {Inquiring, [](State&, const Request&) { return inquiryMenuPage(); }}},
            {"/balance.cgi",
             {Inquiring, [](State& site, const Request&) { return balancePage(site.balance()); }}},
            {"/receipts.cgi", {Inquiring, &State::listReceipts}},
            {"/receipt.cgi", {Inquiring, &State::showReceipt}},
        };
        return table;
    }

    const QList<Meeting>& meetings() const { return m_setup.meetings; }

    bool namesTheAccount(const Request& request) const
    {
        const Account& account = m_setup.account;
        // The joined u must match as well, so the three right values are refused if the page's
        // script has not filled it in.
        return request.field(u"i") == account.memberNo && request.field(u"p") == account.password &&
               request.field(u"r") == account.parsNo &&
               request.field(u"u") == account.memberNo + account.password + account.parsNo;
    }

    // Both steps come to this address, and a rejected one is asked for again from it.
    QString logIn(const Request& request)
    {
        // This first step sets the stage anew either way: a bettor who repeats it falls back to
        // Identified, and a wrong INET-ID leads back to Stranger. A failed second step leaves the
        // stage as it was.
        if (request.values(u"u").isEmpty()) {
            const bool known = request.field(u"inetid") == m_setup.account.inetId;
            *m_stage = known ? Stage::Identified : Stage::Stranger;
            return known ? secondLoginPage({}, m_setup.loginFrames) : firstLoginPage("INET-IDが違います。");
        }
        ++loginAttempts;
        if (*m_stage == Stage::Stranger || !namesTheAccount(request))
            return secondLoginPage(wrongAccount, m_setup.loginFrames);
        *m_stage = Stage::Betting;
        return noticePage();
    }

    QString logOut(const Request&)
    {
        *m_stage = Stage::Stranger;
        return farewellPage();
    }

    QString confirm(const Request& request) const
    {
        const auto bets = parseBets(request.field(u"bets"), meetings());
        return bets ? confirmationPage(*bets, request.field(u"bets")) : betInputPage(meetings(), unsaleable);
    }

    QString vote(const Request& request)
    {
        const auto bets = parseBets(request.field(u"bets"), meetings());
        // Recorded before any check, so refused votes are kept too: with no bets if these cannot
        // be sold, and with a total of 0 if the sum is not a number. The reference holds only
        // while nothing else is added to the list.
        Vote& vote = votes.emplace_back(Vote{bets.value_or(QList<Bet>()), request.field(u"s").toInt()});
        if (*m_stage < Stage::Betting)
            return firstLoginPage("ログインしてください。");
        if (!bets)
            return betInputPage(meetings(), unsaleable);
        if (const QString complaint = objectionTo(vote, request); !complaint.isEmpty())
            return confirmationPage(*bets, request.field(u"bets"), complaint);

        // Must come before the append: the first receipt gets 0001, the second 0002. Written
        // through the reference, it also marks the recorded vote as accepted.
        vote.receipt = formatNumber(m_today.size() + 1, u"0000");
        m_today.append({vote.receipt, m_setup.clock().toString("HH:mm"), *bets});
        return resultPage(m_today.last());
    }

    QString objectionTo(const Vote& vote, const Request& request) const
    {
        if (!namesTheAccount(request))
            return wrongAccount;
        if (vote.total != totalYen(vote.bets))
            return "合計金額が違います。";
        // This vote is not yet in m_today, so the limit is what was left before it. With 1,000,000
        // deposited and 990,000 spent, 10,000円 still pass and 10,100円 do not.
        if (vote.total > balance().limit())
            return "購入限度額を超えています。";
        return {};
    }

    QString logInToInquiries(const Request& request)
    {
        if (request.fields.isEmpty())
            return inquiryLoginPage();
        if (!namesTheAccount(request))
            return inquiryLoginPage(wrongAccount);
        *m_stage = Stage::Inquiring;
        return inquiryMenuPage();
    }

    Balance balance() const
    {
        Balance balance{.deposit = m_setup.account.deposit, .betsLeft = betsForOneDay};
        for (const Receipt& receipt : m_today) {
            balance.boughtToday += totalYen(receipt.bets);
            // A bet counts once here, however many combinations it stands for.
            balance.betsLeft -= static_cast<int>(receipt.bets.size());
        }
        for (const Receipt& receipt : m_setup.yesterday + m_today) {
            balance.boughtInAll += totalYen(receipt.bets);
            balance.paidInAll += receipt.payout;
        }
        return balance;
    }

    static QString dayOf(const Request& request)
    {
        const QString day = request.field(u"day");
        return day == u"前日" || day == u"最新" ? day : "当日";
    }

    const QList<Receipt>& receiptsOf(const QString& day) const
    {
        // Both branches are lvalues of one type, so this refers to the stored list and not to a
        // copy; showReceipt() keeps a pointer into it.
        return day == u"前日" ? m_setup.yesterday : m_today;
    }

    QString listReceipts(const Request& request) const
    {
        return receiptListPage(dayOf(request), receiptsOf(dayOf(request)));
    }

    QString showReceipt(const Request& request) const
    {
        const QString day = dayOf(request);
        const Receipt* shown = nullptr;
        // There is no early exit, so the last match wins. For 最新 every receipt matches, and as
        // they are appended when sold, the newest is left.
        for (const Receipt& receipt : receiptsOf(day))
            if (day == u"最新" || receipt.number == request.field(u"number"))
                shown = &receipt;
        return receiptPage(day, shown);
    }

    const Setup m_setup;
    QList<Receipt> m_today;
    QMap<QString, Stage> m_sessions;
    Stage* m_stage = nullptr; // of the visitor who is being answered
};

Site::Site(PracticeServer& server, Setup setup) : m_state(std::make_shared<State>(std::move(setup)))
{
    // The handler shares ownership of the state, so a request can still finish when the Site is
    // gone.
    server.mount("/", [state = m_state](const Request& request) { return state->answer(request); });
}

Site::~Site()
{
    // The order counts: if the stall were ended first, a vote arriving before the fault is cleared
    // could start a new one that nobody ends.
    failNextVote(Fault::None);
    resume();
}

QList<Vote> Site::votes() const
{
    const std::scoped_lock lock(m_state->mutex);
    return m_state->votes;
}

int Site::loginAttempts() const
{
    const std::scoped_lock lock(m_state->mutex);
    return m_state->loginAttempts;
}

void Site::failNextVote(Fault fault)
{
    const std::scoped_lock lock(m_state->mutex);
    m_state->nextFault = fault;
}

void Site::resume()
{
    const std::scoped_lock lock(m_state->mutex);
    // This ends a stall that has begun; one that is still planned stays in nextFault.
    m_state->stalled = false;
    m_state->resumed.notify_all();
}

} // namespace zq::demo::betting
