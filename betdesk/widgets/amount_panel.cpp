/*
 * Takes an amount in yen from on-screen keys or from typing and announces what it is to be used
 * for. Both ways end in m_entry, which amount() reads; the line edit shows the same value and has
 * to be kept in step by hand. Too large an amount empties both and emits amountRefused, while the
 * four buttons and the Enter key go through use().
 */
#include "betdesk/widgets/amount_panel.h"

#include "platform/runtime/text.h"
#include "platform/system/controls.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include <algorithm>

namespace zq::betdesk {
namespace {

// Any digits: an amount that is too large must be refused aloud, not lose its last key.
class AmountValidator final : public QValidator {
public:
    using QValidator::QValidator;

    // Changes the text in place before testing it, so a full-width ５ becomes 5 and is accepted.
    // Empty text is Acceptable too; otherwise QLineEdit would hold back returnPressed while the
    // cell is empty.
    State validate(QString& text, int& /*cursor*/) const override
    {
        text = foldWidth(text); // a Japanese input method types full-width digits
        const bool digits = std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
        return digits ? Acceptable : Invalid;
    }
};

// The style's usual button is far wider than these short captions need.
QPushButton* newKey(const QString& name, const QString& caption)
{
    auto* key = newControl<QPushButton>(name, caption);
    const QFontMetrics metrics = key->fontMetrics();
    key->setMinimumWidth(metrics.horizontalAdvance(caption) + metrics.height());
    // Ignored drops the width hint, so the minimum set above is what counts and the layout may
    // widen the key.
    key->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return key;
}

} // namespace

AmountPanel::AmountPanel() : QGroupBox("投票枚数"), m_sprYen(newControl<QLineEdit>("sprYen"))
{
    m_sprYen->setAlignment(Qt::AlignRight);
    m_sprYen->setValidator(new AmountValidator(this));
    m_sprYen->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_sprYen->setMinimumWidth(fontMetrics().horizontalAdvance("88888888"));
    // textEdited comes only from the user's editing, not from setText or clear, so the keys do not
    // run through takeTyped.
    connect(m_sprYen, &QLineEdit::textEdited, this, &AmountPanel::takeTyped);
    connect(m_sprYen, &QLineEdit::returnPressed, this, [this] { use(Use::AddBets); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 6, 4, 4);
    layout->addLayout(makeKeys(), 4);
    layout->addLayout(makeButtons(), 3);
}

QLayout* AmountPanel::makeKeys()
{
    auto* keys = new QGridLayout;
    keys->setSpacing(3);
    for (int digit = 0; digit <= 9; ++digit) {
        QPushButton* key = newKey(controlName("cmdNum", digit), QString::number(digit));
        key->setFocusPolicy(Qt::NoFocus); // at the keyboard the amount is typed
        connect(key, &QPushButton::clicked, this, [this, digit] { cmdNum_Click(digit); });
        // Lays the digits out with 7 8 9 on top: 8 gives row 1 / 3 = 0 and column 7 % 3 = 1. 0
        // falls in row 3 and needs its own column, as -1 % 3 is -1 in C++.
        keys->addWidget(key, (9 - digit) / 3, digit == 0 ? 0 : (digit - 1) % 3);
    }
    QPushButton* clear = newKey("cmdClear", "C");
    clear->setFocusPolicy(Qt::NoFocus);
    connect(clear, &QPushButton::clicked, this, &AmountPanel::cmdClear_Click);
    keys->addWidget(clear, 3, 1, 1, 2);

    auto* cell = new QHBoxLayout;
    cell->addWidget(m_sprYen, 1);
    cell->addWidget(new QLabel("円"));

    auto* column = new QVBoxLayout;
    column->addLayout(keys);
    column->addLayout(cell);
    column->addWidget(new QLabel("１枚 = 100円"));
    column->addStretch();
    return column;
}

QLayout* AmountPanel::makeButtons()
{
    auto* column = new QVBoxLayout;
    int index = 0;
    // The captions stand in the order of Use, since the index is cast to it.
    for (const char* caption : {"OK", "全点同一", "均等配分", "払戻均等"}) {
        QPushButton* button = newKey(controlName("cmdOK", index), caption);
        connect(button, &QPushButton::clicked, this, [this, index] { use(static_cast<Use>(index)); });
        // The increment comes after the connection has copied the index, so each button keeps its
        // own.
        if (static_cast<Use>(index++) == Use::AddBets)
            button->setMinimumHeight(2 * button->sizeHint().height());
        column->addWidget(button);
    }
    column->insertSpacing(1, fontMetrics().height() / 2);
    column->addStretch();
    return column;
}

void AmountPanel::cmdNum_Click(int digit)
{
    const bool taken = m_entry.pressDigit(digit);
    // An amount of 0 is shown as an empty cell. The text is set before the signal, whose handler
    // opens a box.
    m_sprYen->setText(m_entry.amount == 0 ? QString() : QString::number(m_entry.amount));
    if (!taken)
        emit amountRefused();
}

void AmountPanel::cmdClear_Click()
{
    m_sprYen->clear();
    m_entry.amount = 0;
}

void AmountPanel::takeTyped(const QString& text)
{
    bool isNumber = false;
    const Yen amount = text.toLongLong(&isNumber);
    // Empty text is no number to toLongLong, but it gives 0 and is allowed. Digits too many for
    // the type also fail to convert and are refused like any amount above the largest.
    if (text.isEmpty() || (isNumber && amount <= largestAmount)) {
        m_entry.amount = amount;
        return;
    }
    m_sprYen->clear();
    m_entry.amount = 0;
    m_entry.AmountStarted = false;
    emit amountRefused();
}

void AmountPanel::use(Use use)
{
    // The amount itself stays, so another press uses it again, but the next digit key starts a new
    // one.
    m_entry.AmountStarted = false;
    if (m_sprYen->hasFocus())
        m_sprYen->selectAll(); // a typed digit begins a new amount too
    emit amountUsed(use);
}

} // namespace zq::betdesk
