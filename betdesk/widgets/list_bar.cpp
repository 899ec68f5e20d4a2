/*
 * Shows the number of bets, their total and the buttons that act on the list. The buttons do no
 * work here: a click is passed on as a signal of the bar, and whoever is connected acts on it.
 * That forwarding is also what lets dropWaitingPresses run queued clicks to no effect, by
 * silencing the bar alone.
 */
#include "betdesk/widgets/list_bar.h"

#include "platform/runtime/format.h"
#include "platform/system/controls.h"
#include "platform/system/placement.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace zq::betdesk {
namespace {

// The second half of a double click is no second press: it would send whatever has entered the list since
// the first, unseen.
class SinglePressButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

private:
    // QWidget's own handler would pass the event on to mousePressEvent.
    void mouseDoubleClickEvent(QMouseEvent* /*event*/) override {}
};

// The backslash is the yen sign of code page 932, but few fonts still draw it so.
class YenLabel final : public QLabel {
public:
    QSize sizeHint() const override { return minimumSizeHint().expandedTo({pixelsFromTwips(1800), 0}); }
    QSize minimumSizeHint() const override
    {
        // The base class measures the text with its backslash, while the painted ¥ may have
        // another width, so two digits of room are added.
        return QLabel::minimumSizeHint() + QSize(fontMetrics().horizontalAdvance("88"), 0);
    }

private:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        // Replaces the painting of QLabel altogether, hence the frame is drawn here too. Only the
        // painted copy has the ¥; text() keeps the backslash.
        QPainter painter(this);
        drawFrame(&painter);
        painter.drawText(contentsRect(), Qt::AlignCenter, text().replace(u'\\', u'¥'));
    }
};

} // namespace

BetCountLabel::BetCountLabel()
{
    setObjectName("lblKensu");
    makeReadout(*this);
    setMinimumWidth(fontMetrics().horizontalAdvance("  現在のベット数 88888 件  "));
    showCount(0);
}

void BetCountLabel::showCount(int bets)
{
    setText(QString("現在のベット数 %1 件").arg(bets));
    // 50 bets are still black, 51 are red.
    setTextColour(*this, bets > 50 ? Qt::red : Qt::black);
}

ListBar::ListBar()
    : m_cmdBet(newControl<SinglePressButton>("cmdBet", "投票")),
      m_cmdDeleteRow(newControl<QPushButton>("cmdDeleteRow", "行取消")),
      m_lblSum(newControl<YenLabel>("lblSum"))
{
    makeReadout(*m_lblSum);
    preferFont(*m_lblSum, "Tahoma", 12, true);
    setTextColour(*m_lblSum, Qt::blue);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    const auto add = [&](QPushButton* button, int twips, const char* toolTip, auto signal) {
        button->setToolTip(toolTip);
        button->setFixedWidth(
            std::max(pixelsFromTwips(twips),
                     fontMetrics().horizontalAdvance(button->text()) + fontMetrics().height()));
        connect(button, &QPushButton::clicked, this, signal);
        layout->addWidget(button);
    };
    add(m_cmdBet, 2175, "IPAT投票へデータを流します", &ListBar::sendPressed);
    layout->addSpacing(fontMetrics().height() / 2);
    add(newControl<QPushButton>("cmdDelete", "全取消"), 1095, "下記の購入データを全て取り消します",
        &ListBar::deleteAllPressed);
    add(m_cmdDeleteRow, 1095, "現在選択されている購入データを取り消します", &ListBar::deleteRowPressed);
    layout->addWidget(m_lblSum);
    layout->addWidget(new QLabel("（合計購入金額）"));
    layout->addStretch();
    add(newControl<QPushButton>("cmdRireki", "履歴呼出"), 1095, "前回投票データを画面に呼び出します",
        &ListBar::recallPressed);
}

void ListBar::showTotal(std::optional<Yen> total)
{
    // No total empties the label, whereas a total of zero is still displayed. 1234567 is stored as
    // \1,234,567.
    m_lblSum->setText(total ? u'\\' + formatNumber(*total, u"#,##0") : QString());
}

void ListBar::enableRowDeletion(bool enabled)
{
    m_cmdDeleteRow->setEnabled(enabled);
}

bool ListBar::dropWaitingPresses()
{
    // A button that is already down sent its pressed signal before the listener below was
    // connected, so its state is read first.
    bool sendWasPressed = m_cmdBet->isDown();
    const QObject listener;
    connect(m_cmdBet, &QPushButton::pressed, &listener, [&] { sendWasPressed = true; });
    // Silences the bar, not its buttons: pressed still reaches the listener, but a click forwarded
    // to the bar's signals goes nowhere.
    const QSignalBlocker deaf(this);
    QCoreApplication::processEvents();
    m_cmdBet->setDown(false); // or a press that is still held would count at its release
    return sendWasPressed;
}

} // namespace zq::betdesk
