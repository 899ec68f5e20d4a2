/*
 * Composes a fixed set of bets through the bet manager's own buttons, has a budget spread over the
 * list, sends it, and compares what the site recorded with what the window showed. Both sides are
 * broken down into SingleBet values, so that one grouped bet on the site can be matched with
 * several rows of the list. The row count before and after each composition tells whether the
 * buttons did their work. A mismatch throws through fail, which ends the run.
 */
#include "demo/road/play.h"

#include "demo/road/remote_window.h"
#include "demo/road/suite.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/system/controls.h"
#include "racing/courses.h"

namespace zq::demo {
namespace {

const QString betList = "sprData";

// The values are the indexes of the window's options and buttons.
enum BetType { BracketQuinella = 3, Quinella = 4, Exacta = 6, Trio = 7, Trifecta = 8 };
// controlName builds the button's name from the value, so renumbering an entry would press another
// button.
enum Method { Normal = 0, Wheel = 2, Box = 3, Formation = 4 };
// Picks the cmdOK button that takes the typed amount, either as the stake of the composed bets or
// as a budget for the whole list.
enum AmountUse { AddBets = 0, EqualPayout = 3 };

struct Composition {
    const char* words;
    BetType type;
    Method method;
    // One list for each number pad, in the order of the sprNumber controls; cells are clicked by
    // their text.
    QList<QStringList> pads;
    int stake;
    // Rows that the list must gain. The formation below counts 4: 7-3-12, 7-3-18, 7-12-3 and
    // 7-12-18.
    int bets;
};

const Composition compositions[] = {
    {"枠連 4 ｿﾞﾛ目", BracketQuinella, Normal, {{"4", "ｿﾞﾛ目"}}, 300, 1},
    {"馬連 ボックス 3,7,12", Quinella, Box, {{"3", "7", "12"}}, 200, 3},
    {"馬単 12→7", Exacta, Normal, {{"12"}, {"7"}}, 500, 1},
    {"３連複 ながし 7 / 3,12,18", Trio, Wheel, {{"7"}, {"3", "12", "18"}}, 100, 3},
    {"３連単 フォーメーション 7 / 3,12 / 3,12,18",
     Trifecta,
     Formation,
     {{"7"}, {"3", "12"}, {"3", "12", "18"}},
     100,
     4},
};

// The list always ends in an empty row.
int betCount(const RemoteWindow& desk)
{
    return desk.rowCount(betList) - 1;
}

void useAmount(const RemoteWindow& desk, int yen, AmountUse use)
{
    // Amounts are keyed in hundreds, so 30000 yen becomes the digits 3, 0, 0. The division drops a
    // remainder below 100.
    for (const QChar digit : QString::number(yen / 100))
        desk.press(controlName("cmdNum", digit.digitValue()));
    desk.press(controlName("cmdOK", use));
}

void compose(const RemoteWindow& desk, const Composition& composition)
{
    // The list may already hold proposals, so only its growth is compared.
    const int before = betCount(desk);
    desk.press(controlName("optShikibetsu", composition.type));
    desk.press(controlName("optNumber", composition.method));
    for (int pad = 0; pad < composition.pads.size(); ++pad)
        for (const QString& number : composition.pads[pad])
            desk.clickCell(controlName("sprNumber", pad), number);
    useAmount(desk, composition.stake, AddBets);

    const int added = betCount(desk) - before;
    say(QString("%1 at %2 yen: %3 more in the list")
            .arg(composition.words)
            .arg(composition.stake)
            .arg(added));
    if (added != composition.bets)
        fail(QString("that should have been %1").arg(composition.bets));
}

// The common ground on which the window's list and the site's record are compared.
struct SingleBet {
    QString course;
    int weekday; // Sunday is 1
    int race;
    QString type;
    betting::Numbers numbers;
    int yen;

    // Compares every field. Lists of these also compare by position, so the site must have kept
    // the list's order.
    bool operator==(const SingleBet&) const = default;
};

QList<SingleBet> readList(const RemoteWindow& desk, QDate day)
{
    QList<SingleBet> bets;
    for (const QStringList& cells : desk.rows(betList).first(betCount(desk))) {
        say("    " + cells.join("  "));
        betting::Numbers numbers;
        for (const QString& number : cells[3].split(u'-'))
            numbers << toLong(number);
        // Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 % 7
        // + 1 = 7.
        bets.append(
            {cells[0], day.dayOfWeek() % 7 + 1, toLong(cells[1]), cells[2], numbers, toLong(cells[4])});
    }
    return bets;
}

// Unfolds each recorded bet into its combinations, each with the full stake: 2 units on three
// combinations give three entries of 200 yen.
QList<SingleBet> betsSoldBy(const betting::Vote& vote)
{
    QList<SingleBet> bets;
    for (const betting::Bet& bet : vote.bets)
        for (const betting::Numbers& numbers : bet.combinations())
            bets.append({courseName(formatNumber(bet.course, u"00")), bet.weekday, bet.race,
                         betting::betTypes()[bet.type].name, numbers, bet.units * 100});
    return bets;
}

// The PAT control program has inherited the bet manager's output.
QString awaitReceipt(Program& betdesk)
{
    const QString speaker = "VoRad: ";
    for (;;) {
        // Each line gets a new minute, and lines that bring neither a receipt nor a failure are
        // only passed on.
        await("the receipt", [&] { return betdesk.canReadLine(); });
        const QString line = betdesk.readLine().trimmed();
        say(line);
        if (line.startsWith(speaker + "receipt"))
            return line.mid(speaker.size());
        if (line.startsWith(speaker + "failed"))
            fail("the bets did not get through");
    }
}

void check(const QList<betting::Vote>& votes, const QList<SingleBet>& sent, const QString& receipt)
{
    // Has to come first, since front() needs at least one vote.
    if (votes.size() != 1)
        fail(QString("the site has received %1 votes").arg(votes.size()));
    const betting::Vote& vote = votes.front();
    if (betsSoldBy(vote) != sent)
        fail("the site has sold other bets than were listed");
    if (receipt !=
        QString("receipt %1: %2 bets, %3 yen").arg(vote.receipt).arg(sent.size()).arg(totalYen(vote.bets)))
        fail("the receipt that was read back is not the site's");
    say("The site has received one vote, for exactly the bets of the list.");
}

} // namespace

QString playTheRoad(const PracticeSites& sites, QDate today)
{
    const RemoteWindow watchlist("ZqWatchlist");
    // Needs a name although nothing uses it later: a temporary would end the viewer within this
    // statement.
    const Program viewer("./ZqWatchlist", watchlist.probeArguments());
    await("today's favourites", [&] { return watchlist.rowCount("vaSpread1") > 0; });
    say(QString("The viewer lists %1 hits of today's favourites.").arg(watchlist.rowCount("vaSpread1")));

    const RemoteWindow desk("ZqBetdesk");
    Betdesk betdesk(desk.probeArguments(), true);
    say(QString("The bet manager has come up with %1 proposals of the analysis tool.").arg(betCount(desk)));
    for (const Composition& composition : compositions)
        compose(desk, composition);

    constexpr int budget = 30'000;
    useAmount(desk, budget, EqualPayout);
    say(QString("払戻均等 has spread %1 yen:").arg(budget));
    // Taken before the bets are sent, as the record against which the site's vote is checked.
    const QList<SingleBet> sent = readList(desk, today);

    say("投票");
    desk.press("cmdBet");
    const QString receipt = awaitReceipt(betdesk.process());

    if (!betdesk.end())
        fail("the bet manager did not end in good order");
    say("\"END\" has ended the bet manager and the PAT control program.");
    // Last, so that a vote repeated at any time would show.
    check(sites.votes(), sent, receipt);
    return receipt;
}

} // namespace zq::demo
