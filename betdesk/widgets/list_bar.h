#pragma once

#include "betdesk/rules/amount.h"

#include <QLabel>

#include <optional>

class QPushButton;

namespace zq::betdesk {

// The label lblKensu.
class BetCountLabel final : public QLabel {
public:
    BetCountLabel();

    void showCount(int bets);
};

// The row of buttons above the list, with the total of its stakes.
class ListBar final : public QWidget {
    Q_OBJECT

public:
    ListBar();

    void showTotal(std::optional<Yen> total);
    void enableRowDeletion(bool enabled);
    // Lets the waiting events run, but a press of 投票 among them, or one that is being held, comes to
    // nothing.
    void dropWaitingSend();

signals:
    void sendPressed();
    void deleteAllPressed();
    void deleteRowPressed();
    void recallPressed();

private:
    QPushButton* m_cmdBet;
    QPushButton* m_cmdDeleteRow;
    QLabel* m_lblSum;
};

} // namespace zq::betdesk
