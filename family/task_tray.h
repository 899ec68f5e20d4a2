#pragma once

#include <QIcon>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QSystemTrayIcon;
class QWidget;

namespace zq {

// A program's icon in the notification area. Where the desktop has none, the icon stands in a small window
// of its own, because a hidden program would otherwise be out of reach for good.
class TaskTrayControl {
public:
    enum Button { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

    TaskTrayControl();
    ~TaskTrayControl();

    // Both take effect with ShowIcon.
    void setIcon(const QIcon& icon) { m_icon = icon; }
    void setToolTip(const QString& text) { m_toolTip = text; }

    void ShowIcon();
    void RemoveIcon();

    // The icon follows a notification area that comes or goes within seconds; these make it do so at once.
    void BeforeShow() { placeIcon(); }
    void BeforeHide() { placeIcon(); }

    std::function<void(int button)> MouseDown = [](int) {};

private:
    void placeIcon();

    QIcon m_icon;
    QString m_toolTip;
    std::unique_ptr<QSystemTrayIcon> m_trayIcon;
    std::unique_ptr<QWidget> m_ownWindow;
    QTimer m_areaWatch;
};

} // namespace zq
