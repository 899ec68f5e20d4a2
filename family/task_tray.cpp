/*
 * Shows a program's icon in one of two places and hides the other. ShowIcon builds both the tray
 * icon and a substitute window from the stored icon and tooltip, and placeIcon then chooses
 * between them, again on each tick of a two-second timer until RemoveIcon. A click on either one
 * ends in the MouseDown callback with a button number.
 */
#include "family/task_tray.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>

namespace zq {
namespace {

class IconWindow final : public QPushButton {
public:
    explicit IconWindow(TaskTrayControl& control) : m_control(control)
    {
        setObjectName("TaskTrayControl");
        setWindowTitle(QCoreApplication::applicationName());
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_AlwaysShowToolTips);
        // Qt does not count this window when it decides whether the last one has closed.
        setAttribute(Qt::WA_QuitOnClose, false);
        setIconSize({32, 32});
        const int roomForTitleButtons = 8 * fontMetrics().height();
        setFixedSize(fontMetrics().horizontalAdvance(windowTitle()) + roomForTitleButtons, 48);
        constexpr QPoint roomForFrame(16, 40);
        // For an available area ending at (1919, 1039) and a window of 200 by 48, this gives (1919
        // - 199 - 16, 1039 - 47 - 40), that is (1704, 952).
        move(screen()->availableGeometry().bottomRight() - rect().bottomRight() - roomForFrame);

        // Mouse presses never reach the button, so this is the keyboard's way in.
        setDefault(true);
        connect(this, &QPushButton::clicked, this,
                [this] { m_control.MouseDown(TaskTrayControl::LeftButton); });
    }

private:
    // The toolkit numbers the buttons as the control does.
    void mousePressEvent(QMouseEvent* event) override
    {
        m_control.MouseDown(static_cast<int>(event->button()));
    }
    void closeEvent(QCloseEvent* event) override { event->ignore(); }

    TaskTrayControl& m_control;
};

// A single click, a double click and an unknown reason all count as the left button.
int buttonOf(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Context:
        return TaskTrayControl::RightButton;
    case QSystemTrayIcon::MiddleClick:
        return TaskTrayControl::MiddleButton;
    default:
        return TaskTrayControl::LeftButton;
    }
}

} // namespace

TaskTrayControl::TaskTrayControl()
{
    // The toolkit does not tell when a notification area comes or goes.
    m_areaWatch.callOnTimeout([this] { placeIcon(); });
}

// Defined here because the header only forward-declares the classes that the unique pointers
// delete.
TaskTrayControl::~TaskTrayControl() = default;

void TaskTrayControl::ShowIcon()
{
    m_trayIcon = std::make_unique<QSystemTrayIcon>(m_icon);
    m_trayIcon->setToolTip(m_toolTip);
    QObject::connect(m_trayIcon.get(), &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) { MouseDown(buttonOf(reason)); });

    auto window = std::make_unique<IconWindow>(*this);
    window->setIcon(m_icon);
    window->setWindowIcon(m_icon);
    window->setToolTip(m_toolTip);
    window->setAccessibleName(m_toolTip);
    m_ownWindow = std::move(window);
    placeIcon();
    m_areaWatch.start(std::chrono::seconds(2));
}

void TaskTrayControl::RemoveIcon()
{
    m_areaWatch.stop();
    m_trayIcon.reset();
    m_ownWindow.reset();
}

void TaskTrayControl::placeIcon()
{
    // BeforeShow and BeforeHide may come without an icon. One test serves for both pointers, since
    // ShowIcon and RemoveIcon set and clear them together.
    if (!m_trayIcon)
        return;
    const bool hasNotificationArea = QSystemTrayIcon::isSystemTrayAvailable();
    m_trayIcon->setVisible(hasNotificationArea);
    m_ownWindow->setVisible(!hasNotificationArea);
}

} // namespace zq
