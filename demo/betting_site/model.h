#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the practice betting site knows: an account, the races on sale, and bets.
namespace zq::demo::betting {

// All invented.
struct Account {
    QString inetId = "AB12CD34";
    QString memberNo = "12345678";
    QString password = "4321";
    QString parsNo = "9876";
    int deposit = 1'000'000;
};

struct Race {
    enum class Sale { Open, Closed, CalledOff };

    int runners = 16;
    QList<int> scratched;
    Sale sale = Sale::Open;
    QString deadline = "1530";
};

struct Meeting {
    int course = 5;
    int weekday = 7; // Sunday is 1
    int round = 1;
    int day = 1;
    QList<Race> races = QList<Race>(12);
    // In the site's codes: fine, and good going on turf, a little heavy on dirt.
    int weather = 1;
    int turfGoing = 1;
    int dirtGoing = 2;

    // 東京（土）
    QString label() const;
};

struct BetType {
    const char* name;
    int size; // of a combination
    bool ordered;
    bool ofBrackets;
    QList<int> methods; // places in methods()
};

struct Method {
    const char* name;
    const char* rows; // for each place of a combination, the row that its number comes from
    int axes;         // the first rows, which take exactly one number each
};

// In the order in which the site numbers them.
const QList<BetType>& betTypes();
const QList<Method>& methods();

using Numbers = QList<int>;

// One line of the bet-input page, which may stand for many combinations.
struct Bet {
    int course = 0;
    int weekday = 0;
    int race = 0;
    int type = 0;   // place in betTypes()
    int method = 0; // place in methods()
    bool multi = false;
    int units = 0; // of 100 yen, for each combination
    QList<Numbers> rows;

    // Ascending. The numbers of one are in finishing order where that counts, else ascending too.
    QList<Numbers> combinations() const;
    int yen() const { return static_cast<int>(combinations().size()) * units * 100; }
    // 東京（土） 11R 馬単 １着ながし 4/2,6 マルチ 200円
    QString text() const;
};

// From the field in which the site's pages pass bets along. Nothing unless all of them can be sold.
std::optional<QList<Bet>> parseBets(const QString& field, const QList<Meeting>& meetings);
int totalYen(const QList<Bet>& bets);

struct Receipt {
    QString number;
    QString time;
    QList<Bet> bets;
    int payout = 0; // above 0, the first bet is marked as a hit
};

} // namespace zq::demo::betting
