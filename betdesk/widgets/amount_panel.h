#pragma once

#include "betdesk/rules/amount.h"

#include <QGroupBox>

class QLineEdit;

namespace zq::betdesk {

// The frame 投票枚数: the amount, its keys and the four buttons that use it.
class AmountPanel final : public QGroupBox {
    Q_OBJECT

public:
    // The indexes of the buttons cmdOK.
    enum class Use { AddBets, SameForAll, EvenSplit, EqualPayout };

    AmountPanel();

    // 0 when the cell is empty.
    Yen amount() const { return m_entry.amount; }

signals:
    void amountUsed(zq::betdesk::AmountPanel::Use use);
    // An amount beyond the largest was keyed or typed, and the cell has been emptied.
    void amountRefused();

private:
    QLayout* makeKeys();
    QLayout* makeButtons();

    void cmdNum_Click(int digit);
    void cmdClear_Click();
    void takeTyped(const QString& text);
    void use(Use use);

    AmountEntry m_entry;
    QLineEdit* m_sprYen;
};

} // namespace zq::betdesk
