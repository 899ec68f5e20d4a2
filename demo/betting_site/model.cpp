/*
 * Holds the rules of the betting site: which types and methods there are, which combinations a bet
 * covers, and which bets can be sold. A posted field goes through parseBets, which splits it into
 * bets, checks each against its race with canBeSold and limits the total. One bad bet refuses the
 * whole purchase. A bet stores its type and method as positions in betTypes() and methods(), and
 * combinations() expands its rows of numbers by the pattern of its method.
 */
#include "demo/betting_site/model.h"

#include "platform/runtime/format.h"
#include "racing/courses.h"

#include <QStringList>

#include <algorithm>
#include <set>

namespace zq::demo::betting {
namespace {

constexpr int mostUnits = 9999;
constexpr int mostYenForOnePurchase = 10'000'000;

// Empty pieces are dropped, so a head with a blank field comes out too short and is refused. Text
// that is no number becomes 0, which is never a valid runner or bracket.
Numbers parseNumbers(const QString& text, QChar separator)
{
    Numbers numbers;
    for (const QString& number : text.split(separator, Qt::SkipEmptyParts))
        numbers << number.toInt();
    return numbers;
}

// Null when no meeting fits or the race number is out of range. The result points into the given
// list and is valid only as long as that is.
const Race* raceOf(const Bet& bet, const QList<Meeting>& meetings)
{
    for (const Meeting& meeting : meetings)
        if (meeting.course == bet.course && meeting.weekday == bet.weekday && bet.race >= 1 &&
            bet.race <= meeting.races.size())
            return &meeting.races[bet.race - 1];
    return nullptr;
}

bool canBeSold(const Bet& bet, const Race* race)
{
    // The order matters: the race is tested before it is used, and the type's range before it
    // serves as an index. The type's own list of methods also keeps the method within range.
    if (!race || race->sale != Race::Sale::Open || bet.units < 1 || bet.units > mostUnits || bet.type < 0 ||
        bet.type >= betTypes().size() || !betTypes()[bet.type].methods.contains(bet.method))
        return false;

    const auto runs = [&](int number) {
        if (betTypes()[bet.type].ofBrackets)
            return number >= 1 && number <= 8;
        return number >= 1 && number <= race->runners && !race->scratched.contains(number);
    };
    // The first rows, as many as the method has axes, must hold exactly one number each.
    for (qsizetype row = 0; row < bet.rows.size(); ++row)
        if (!std::ranges::all_of(bet.rows[row], runs) ||
            (row < methods()[bet.method].axes && bet.rows[row].size() != 1))
            return false;
    // Catches what the row checks let through, such as an empty or missing row, or a box with too
    // few runners.
    return !bet.combinations().isEmpty();
}

} // namespace

QString Meeting::label() const
{
    // Weekday 1 is 日 and 7 is 土.
    return courseName(formatNumber(course, u"00")) + "（" + QString("日月火水木金土").mid(weekday - 1, 1) +
           "）";
}

const QList<BetType>& betTypes()
{
    // Name, number of places, whether the order counts, whether it is on brackets, and the methods
    // offered as positions in methods(). The position of a type is its number in posted bets, and
    // one less than its digit in betRecords, so the order must stay.
    static const QList<BetType> types = {
        {"単勝", 1, false, false, {0}},
        {"複勝", 1, false, false, {0}},
        {"枠連", 2, false, true, {0, 1, 10, 11}},
        {"馬連", 2, false, false, {0, 1, 10, 11}},
        {"ワイド", 2, false, false, {0, 1, 10, 11}},
        {"馬単", 2, true, false, {0, 2, 3, 10, 11}},
        {"３連複", 3, false, false, {0, 8, 9, 10, 11}},
        {"３連単", 3, true, false, {0, 2, 3, 4, 5, 6, 7, 10, 11}},
    };
    return types;
}

const QList<Method>& methods()
{
    // The digits tell which row each place draws from: "101" takes the first and third place from
    // the second row and the second place from the first. The last number is the count of axes.
    // Other code compares these names as text, so renaming one changes how its bets are handled.
    static const QList<Method> list = {
        {"通常", "012", 3},
        {"ながし", "01", 1},
        {"１着ながし", "011", 1},
        {"２着ながし", "101", 1},
        {"３着ながし", "110", 1},
        {"１，２着ながし", "012", 2},
        {"１，３着ながし", "021", 2},
        {"２，３着ながし", "201", 2},
        {"軸１頭ながし", "011", 1},
        {"軸２頭ながし", "012", 2},
        {"フォーメーション", "012", 0},
        {"ボックス", "000", 0},
    };
    return list;
}

QList<Numbers> Bet::combinations() const
{
    const BetType& betType = betTypes()[type];
    const char* rowOfPlace = methods()[method].rows;
    // A bracket may be paired with itself, except in a box.
    const bool repeats = betType.ofBrackets && rowOfPlace[0] != rowOfPlace[1];

    // Starts with one empty pick, so that the first place has something to extend.
    QList<Numbers> picks = {Numbers()};
    for (int place = 0; place < betType.size; ++place) {
        QList<Numbers> longer;
        for (const Numbers& pick : picks)
            for (const int number : rows.value(rowOfPlace[place] - '0'))
                if (repeats || !pick.contains(number))
                    longer << pick + Numbers{number};
        picks = longer;
    }

    // The set merges picks that come to the same bet: a 馬連 box of 3, 7 and 12 gives six picks but
    // three combinations.
    std::set<Numbers> distinct;
    for (Numbers& pick : picks) {
        if (!betType.ordered || multi)
            std::ranges::sort(pick);
        // next_permutation only moves on to later orders, so a multi bet must start from the
        // sorted one to reach all of them: 1-2-3 gives six. Other bets are inserted once.
        do
            distinct.insert(pick);
        while (betType.ordered && multi && std::next_permutation(pick.begin(), pick.end()));
    }
    return {distinct.begin(), distinct.end()};
}

QString Bet::text() const
{
    QStringList rowTexts;
    for (const Numbers& row : rows) {
        QStringList numbers;
        for (const int number : row)
            numbers << QString::number(number);
        rowTexts << numbers.join(u',');
    }
    // The amount is the stake on each combination, not the total of the bet.
    return QString("%1 %2R %3 %4 %5%6 %7円")
        .arg(Meeting{course, weekday}.label(), QString::number(race), betTypes()[type].name,
             methods()[method].name, rowTexts.join(u'/'), multi ? " マルチ" : "",
             QString::number(units * 100));
}

// Bets stand between semicolons: "course:weekday:race:type:method:multi:units=1,2/3".
std::optional<QList<Bet>> parseBets(const QString& field, const QList<Meeting>& meetings)
{
    QList<Bet> bets;
    qint64 total = 0;
    // An empty field still gives one empty line, which fails the count below, so a purchase
    // without bets is refused.
    for (const QString& line : field.split(u';')) {
        const Numbers head = parseNumbers(line.section(u'=', 0, 0), u':');
        if (head.size() != 7)
            return std::nullopt;
        Bet bet{head[0], head[1], head[2], head[3], head[4], head[5] != 0, head[6]};
        for (const QString& row : line.section(u'=', 1).split(u'/'))
            bet.rows << parseNumbers(row, u',');
        if (!canBeSold(bet, raceOf(bet, meetings)))
            return std::nullopt;
        // Summed in 64 bits, as one bet can exceed an int: 4896 ordered triples of 18 runners at
        // 9999 units come to 4,895,510,400 yen.
        total += bet.combinations().size() * bet.units * 100;
        bets << bet;
    }
    return total <= mostYenForOnePurchase ? std::optional(bets) : std::nullopt;
}

// An int is enough for bets from parseBets, which accepts no more than 10,000,000 yen in all.
int totalYen(const QList<Bet>& bets)
{
    int total = 0;
    for (const Bet& bet : bets)
        total += bet.yen();
    return total;
}

} // namespace zq::demo::betting
