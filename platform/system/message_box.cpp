#include "platform/system/message_box.h"

#include "platform/system/busy_pointer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>
#include <vector>

namespace zq {
namespace {

struct Choice {
    Answer answer;
    QMessageBox::StandardButton button;
    const char* caption;
};

// The first is the default. The last is the cautious one, which closing the box also means.
std::vector<Choice> choicesOf(Message::Buttons buttons)
{
    constexpr Choice ok{Answer::Ok, QMessageBox::Ok, "OK"};
    switch (buttons) {
    case Message::Buttons::OkCancel:
        return {ok, {Answer::Cancel, QMessageBox::Cancel, "キャンセル"}};
    case Message::Buttons::YesNo:
        return {{Answer::Yes, QMessageBox::Yes, "はい(&Y)"}, {Answer::No, QMessageBox::No, "いいえ(&N)"}};
    default:
        return {ok};
    }
}

QMessageBox::Icon toolkitIcon(Message::Icon icon)
{
    constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                           QMessageBox::Question, QMessageBox::Warning,
                                           QMessageBox::Critical};
    return icons[static_cast<int>(icon)];
}

// A box without an owner would open behind a window of ours that stays on top, and block it unseen.
bool anyWindowStaysOnTop()
{
    return std::ranges::any_of(QApplication::topLevelWidgets(), [](const QWidget* window) {
        return window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

// The toolkit leaves too little room beside the caption for the window manager's icon and buttons, and a
// caption that names the file at stake would be cut short.
void makeRoomForTheCaption(QMessageBox& box)
{
    auto* layout = qobject_cast<QGridLayout*>(box.layout());
    if (!layout || !box.screen())
        return;
    constexpr int titleButtons = 140; // the window manager's buttons and icon beside the caption
    const int wanted = box.fontMetrics().horizontalAdvance(box.windowTitle()) * 6 / 5 + titleButtons;
    const int widest = box.screen()->availableGeometry().width() * 4 / 5;
    layout->addItem(new QSpacerItem(std::min(wanted, widest), 0, QSizePolicy::Minimum), layout->rowCount(), 0,
                    1, layout->columnCount());
}

} // namespace

Answer MessageBoxes::show(Message message)
{
    if (message.caption.isEmpty())
        message.caption = m_programTitle;
    const QScopedValueRollback counted(m_openCount, m_openCount + 1);
    const OrdinaryPointer pointer;
    return present(message);
}

void DialogMessageBoxes::dismissAll()
{
    for (QMessageBox* box : m_open)
        box->close();
}

Answer DialogMessageBoxes::present(const Message& message)
{
    QMessageBox box;
    box.setWindowTitle(message.caption);
    box.setIcon(toolkitIcon(message.icon));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString(message.text).replace("\r\n", "\n"));
    box.setWindowFlag(Qt::WindowStaysOnTopHint, message.systemModal || anyWindowStaysOnTop());
    box.setAttribute(Qt::WA_QuitOnClose, false);

    const auto choices = choicesOf(message.buttons);
    for (const Choice& choice : choices)
        box.addButton(choice.button)->setText(choice.caption);
    box.setDefaultButton(message.cautiousDefault ? choices.back().button : choices.front().button);
    box.setEscapeButton(choices.back().button);
    makeRoomForTheCaption(box);

    m_open.append(&box);
    const QScopeGuard closed([this] { m_open.removeLast(); });
    const auto pressed = std::ranges::find(choices, box.exec(), &Choice::button);
    return pressed == choices.end() ? choices.back().answer : pressed->answer;
}

Answer UnseenMessageBoxes::present(const Message& message)
{
    qWarning().noquote() << message.caption + ": " + message.text;
    return choicesOf(message.buttons).back().answer;
}

} // namespace zq
