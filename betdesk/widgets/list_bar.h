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
    // Lets the waiting events run, but presses of these buttons come to nothing. True if 投票 was among them.
    bool dropWaitingPresses();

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
