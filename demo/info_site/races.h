#pragma once

#include <QList>
#include <QString>

// The invented races that the information site shows.
namespace zq::demo::info {

enum class Bet { Win, Place, Bracket, Quinella, Exacta, Wide, Trio, Trifecta };

// Horses, or brackets. In finishing order where that counts, otherwise ascending.
using Numbers = QList<int>;

struct Price {
    enum class State { OnSale, NoFigure, Scratched };

    State state = State::OnSale;
    int tenths = 0;
    int highTenths = 0; // of place and wide bets
};

struct Payout {
    Numbers numbers;
    int yen;
};

struct Runner {
    int bracket;
    QString name;
    QString sexAndAge;
    int kilograms;
    int change;
    QString jockey;
    double carried;
    QString trainer;
};

struct Race {
    int number = 1;
    int runners = 18;
    Numbers scratched;
    QList<Numbers> unpriced; // nobody has bet on these yet, under any bet type
    bool weighed = true;
    Numbers finish;        // the first three or more; none until the race is run
    bool deadHeat = false; // between the first two

    Runner runner(int horse) const;
    bool sells(Bet bet) const;
    // No two combinations of a bet type have the same odds, so a figure under the wrong one shows.
    Price price(Bet bet, const Numbers& numbers) const;
    QList<Numbers> combinations(Bet bet) const;
    QList<Payout> payouts(Bet bet) const;
};

struct Meeting {
    QString code; // the course as a hexadecimal digit, then year, meeting and day
    QList<Race> races;

    QString name() const;
    QString keyOf(const Race& race) const;
};

// Two meetings with twelve races each, of which the first have been run.
QList<Meeting> sampleMeetings();

} // namespace zq::demo::info
