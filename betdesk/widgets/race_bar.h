#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace zq::betdesk {

struct SaleDayProgramme;

// The top bar: the sale day, and the course and race for which bets are composed.
class RaceBar final : public QWidget {
    Q_OBJECT

public:
    RaceBar();

    // yyyy/mm/dd, or empty when there are no races today and the day was never switched.
    QString saleDay() const;
    // Empty while nothing is chosen.
    QString course() const;
    QString race() const;

    // 0 for today's sale and 1 for tomorrow's.
    int dayOffset() const;
    void setDayOffset(int offset);
    void setSaleDay(const QString& day);
    // Leaves no course or race chosen.
    void showProgramme(const SaleDayProgramme& programme);

    void chooseFirstRace();
    // The race may have a leading zero. Unless both are offered, the choice stays and the result is false.
    bool choose(const QString& course, const QString& race);

signals:
    // The day, the course or the race is another one, by the user's doing or the program's.
    void raceChanged();
    void daySwitchPressed();

private:
    void chooseItems(int course, int race);

    QLabel* m_lblDate;
    QLabel* m_lblZen;
    QPushButton* m_cmdZen;
    QComboBox* m_cmbJomei;
    QComboBox* m_cmbRace;
};

} // namespace zq::betdesk
