#pragma once

#include "family/task_tray.h"

#include <QMainWindow>

#include <chrono>

class QLabel;
class QTimer;

namespace zq {
struct Services;
}

namespace zq::betdesk {

class TicketDesk;

// The bet manager's only window. Closing it hides it behind its icon; only "END" on standard input ends it.
class frmZqBetdesk final : public QMainWindow {
    Q_OBJECT

public:
    // Loads the window and starts its timers. It stays hidden, unless in debug mode.
    explicit frmZqBetdesk(Services& services);

    void ProcView();

signals:
    // The shut-down is over, and the program is to end.
    void ended();

private:
    void makeMenus();
    QWidget* makeToolbar();
    QTimer* makeTimer(const char* name, std::chrono::milliseconds interval, void (frmZqBetdesk::*handler)());

    void Form_Load();
    void restorePlacement();
    void mnuDefault_Click();
    void Form_Resize();
    void Form_Unload();
    void ProcEnd();
    void savePlacementIn(const QString& application, const QString& section, const QString& procedure);
    void hideBehindIcon();

    void timPipe_Timer();
    void timBunseki_Timer();
    void timOddsToDB_Timer();

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    Services& m_services;
    TicketDesk* m_desk;
    QLabel* m_statusText;
    TaskTrayControl m_ttcDesk;
    QTimer* m_timPipe;
    QTimer* m_timBunseki;
    QTimer* m_timOddsToDB;
};

} // namespace zq::betdesk
