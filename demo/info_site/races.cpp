#include "demo/info_site/races.h"

#include "racing/courses.h"

#include <algorithm>

namespace zq::demo::info {
namespace {

constexpr int brackets = 8;

int sizeOf(Bet bet)
{
    return bet <= Bet::Place ? 1 : bet >= Bet::Trio ? 3 : 2;
}

bool isOrdered(Bet bet)
{
    return bet == Bet::Exacta || bet == Bet::Trifecta;
}

Numbers sorted(Numbers numbers)
{
    std::ranges::sort(numbers);
    return numbers;
}

// The brackets share the horses evenly, and the outer ones take those left over.
int bracketOf(int horse, int runners)
{
    int last = 0;
    for (int bracket = 1; bracket < brackets && runners > brackets; ++bracket) {
        last += runners / brackets + (bracket > brackets - runners % brackets ? 1 : 0);
        if (horse <= last)
            return bracket;
    }
    return std::min(horse, brackets);
}

Price::State bracketState(const Race& race, const Numbers& pair)
{
    // A bracket paired with itself needs two horses.
    const int needed = pair[0] == pair[1] ? 2 : 1;
    for (const int bracket : pair) {
        int entered = 0;
        int running = 0;
        for (int horse = 1; horse <= race.runners; ++horse) {
            const bool inside = bracketOf(horse, race.runners) == bracket;
            entered += inside;
            running += inside && !race.scratched.contains(horse);
        }
        if (running < needed)
            return entered < needed ? Price::State::NoFigure : Price::State::Scratched;
    }
    return Price::State::OnSale;
}

// The combinations that one order of finish makes winners.
QList<Numbers> winners(const Race& race, Bet bet, const Numbers& order)
{
    switch (bet) {
    case Bet::Place:
        return race.runners < 8 ? QList<Numbers>{{order[0]}, {order[1]}}
                                : QList<Numbers>{{order[0]}, {order[1]}, {order[2]}};
    case Bet::Bracket:
        return {sorted({bracketOf(order[0], race.runners), bracketOf(order[1], race.runners)})};
    case Bet::Wide:
        return {sorted({order[0], order[1]}), sorted({order[0], order[2]}), sorted({order[1], order[2]})};
    default:
        return {isOrdered(bet) ? order.first(sizeOf(bet)) : sorted(order.first(sizeOf(bet)))};
    }
}

} // namespace

Runner Race::runner(int horse) const
{
    static const QStringList prefixes = {"ミドリノ", "ハルカ",   "ホシゾラ",
                                         "ユウナギ", "シラユキ", "アカツキ"};
    static const QStringList suffixes = {"ツバサ", "テンリュウ", "ソナタ"};
    static const QStringList families = {"青野", "白石", "赤井", "緑川", "黒田", "桃山", "紺野"};
    static const QStringList sexes = {"牡", "牝", "せん"};
    const int seed = horse + number;
    return {
        .bracket = bracketOf(horse, runners),
        .name = prefixes[seed % 6] + suffixes[seed / 6 % 3],
        .sexAndAge = sexes[seed % 3] + QString::number(3 + seed % 4),
        .kilograms = 440 + 4 * seed,
        .change = 2 * (seed % 7) - 6,
        .jockey = families[seed % 7] + "騎手",
        .carried = 54 + seed % 7 / 2.0,
        .trainer = families[(seed + 3) % 7] + "厩舎",
    };
}

bool Race::sells(Bet bet) const
{
    return bet == Bet::Bracket ? runners > brackets : bet != Bet::Place || runners > 4;
}

Price Race::price(Bet bet, const Numbers& numbers) const
{
    Price::State state = Price::State::OnSale;
    if (bet == Bet::Bracket)
        state = bracketState(*this, numbers);
    else if (std::ranges::any_of(numbers, [this](int horse) { return scratched.contains(horse); }))
        state = Price::State::Scratched;
    if (!sells(bet) || (state == Price::State::OnSale && unpriced.contains(numbers)))
        state = Price::State::NoFigure;
    if (state != Price::State::OnSale)
        return {state};

    int rank = 0;
    for (const int each : numbers)
        rank = rank * 18 + each - 1;
    const int tenths = 10 + number + static_cast<int>(bet) + rank * (bet == Bet::Win ? 23 : 7);
    return {state, tenths, bet == Bet::Place || bet == Bet::Wide ? tenths + 3 + rank % 3 : 0};
}

QList<Numbers> Race::combinations(Bet bet) const
{
    const bool ofBrackets = bet == Bet::Bracket;
    QList<Numbers> all = {{}};
    for (int place = 0; place < sizeOf(bet); ++place) {
        QList<Numbers> longer;
        for (const Numbers& start : all) {
            const int lowest = isOrdered(bet) || start.isEmpty() ? 1 : start.last();
            for (int next = lowest; next <= (ofBrackets ? brackets : runners); ++next)
                if (ofBrackets || !start.contains(next))
                    longer.append(start + Numbers{next});
        }
        all = longer;
    }
    return all;
}

QList<Payout> Race::payouts(Bet bet) const
{
    if (finish.isEmpty() || !sells(bet))
        return {};
    QList<Numbers> paid = winners(*this, bet, finish);
    if (deadHeat)
        for (const Numbers& numbers : winners(*this, bet, {finish[1], finish[0], finish[2]}))
            if (!paid.contains(numbers))
                paid.append(numbers);

    QList<Payout> all;
    for (const Numbers& numbers : paid)
        all.append({numbers, price(bet, numbers).tenths * 10});
    return all;
}

QString Meeting::name() const
{
    const QString course = QString("%1").arg(code.left(1).toInt(nullptr, 16), 2, 10, QChar(u'0'));
    return QString("%1回%2 %3日目").arg(code.mid(3, 1), courseName(course), code.mid(4, 1));
}

QString Meeting::keyOf(const Race& race) const
{
    return code + QString::number(race.number, 16).toUpper();
}

QList<Meeting> sampleMeetings()
{
    QList<Meeting> meetings = {{"52351"}, {"A2324"}};
    for (Meeting& meeting : meetings) {
        for (int number = 1; number <= 12; ++number) {
            Race race{.number = number, .runners = std::min(7 + number, 18), .weighed = number <= 6};
            if (number % 4 == 3)
                race.scratched = {4};
            if (number <= 4)
                race.finish = {number + 4, 1, 3, 2};
            race.deadHeat = number == 2;
            meeting.races.append(race);
        }
    }
    return meetings;
}

} // namespace zq::demo::info
