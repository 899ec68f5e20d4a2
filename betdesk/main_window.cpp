#include "betdesk/main_window.h"

#include "betdesk/proposal_import.h"
#include "betdesk/ticket_desk.h"
#include "betdesk/widgets/icons.h"
#include "common/database_access.h"
#include "common/end_request.h"
#include "common/pat_commands.h"
#include "common/top_most.h"
#include "platform/runtime/text.h"
#include "platform/system/controls.h"
#include "platform/system/placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace zq::betdesk {
namespace {

using namespace std::chrono_literals;

const QString windowName = u"frmZqBetdesk"_s;
const QString placementSection = windowName + "_Settings";

// Without the user's input, which could begin something in the middle of the caller's work.
void processPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

frmZqBetdesk::frmZqBetdesk(Services& services)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_services(services), m_desk(new TicketDesk(services, makeToolbar())),
      m_statusText(newControl<QLabel>("stbStatus")),
      m_timPipe(makeTimer("timPipe", pipeInterval, &frmZqBetdesk::timPipe_Timer)),
      m_timBunseki(makeTimer("timBunseki", 1500ms, &frmZqBetdesk::timBunseki_Timer)),
      m_timOddsToDB(makeTimer("timOddsToDB", 10s, &frmZqBetdesk::timOddsToDB_Timer))
{
    setObjectName(windowName);
    setWindowTitle("Betdesk (Ticket Desk for Zq)");
    setAttribute(Qt::WA_QuitOnClose, false);
    makeMenus();
    setCentralWidget(m_desk);
    m_statusText->setIndent(fontMetrics().height() / 3);
    statusBar()->addWidget(m_statusText, 1);
    Form_Resize();

    connect(m_desk, &TicketDesk::statusChanged, m_statusText, &QLabel::setText);
    connect(m_desk, &TicketDesk::betsSent, this, &frmZqBetdesk::hideBehindIcon);
    m_ttcDesk.MouseDown = [this](int button) {
        m_services.log.trap("TaskTrayControl1_MouseDown", [&] {
            if (button == TaskTrayControl::LeftButton)
                ProcView();
        });
    };

    m_services.log.trap("Form_Load", [&] { Form_Load(); });
    for (QTimer* timer : {m_timPipe, m_timBunseki, m_timOddsToDB})
        timer->start();
}

void frmZqBetdesk::makeMenus()
{
    const auto addMenu = [this](const char* menuName, const char* title, const char* itemName,
                                const char* item) {
        QMenu* menu = menuBar()->addMenu(title);
        menu->setObjectName(menuName);
        QAction* action = menu->addAction(item);
        action->setObjectName(itemName);
        return action;
    };
    connect(addMenu("mnuFile", "ファイル(&F)", "mnuQuit", "閉じる(&Q)"), &QAction::triggered, this,
            [this] { m_services.log.trap("mnuQuit_Click", [&] { close(); }); });
    connect(addMenu("mnuView", "表示(&V)", "mnuDefault", "標準の大きさ･位置に戻す(&D)"), &QAction::triggered,
            this, [this] { m_services.log.trap("mnuDefault_Click", [&] { mnuDefault_Click(); }); });
}

QWidget* frmZqBetdesk::makeToolbar()
{
    auto* toolbar = newControl<QToolBar>("tlbMain");
    toolbar->setIconSize({32, 32});
    QAction* quit = toolbar->addAction(hideIcon(), "閉じる");
    quit->setObjectName("tlbQuit");
    toolbar->widgetForAction(quit)->setFocusPolicy(Qt::NoFocus); // the keyboard has the menu
    connect(quit, &QAction::triggered, this,
            [this] { m_services.log.trap("tlbMain_ButtonClick", [&] { close(); }); });
    return toolbar;
}

QTimer* frmZqBetdesk::makeTimer(const char* name, std::chrono::milliseconds interval,
                                void (frmZqBetdesk::*handler)())
{
    auto* timer = newControl<QTimer>(name, this);
    timer->setInterval(interval);
    connect(timer, &QTimer::timeout, this, handler);
    return timer;
}

void frmZqBetdesk::Form_Load()
{
    m_services.log.FormName(windowName);
    setWindowIcon(programIcon());
    QApplication::setWindowIcon(windowIcon()); // for the message boxes
    // Without the rest of the load there would be no icon, and no way to the window.
    m_services.log.trap("Form_Load", [&] { restorePlacement(); });
    processPendingEvents();
    m_desk->startUp();

    m_ttcDesk.setIcon(windowIcon());
    m_ttcDesk.setToolTip(windowTitle());
    m_ttcDesk.ShowIcon();
    SetTopMost(*this);
    if (m_services.DebugMode)
        ProcView();
}

void frmZqBetdesk::restorePlacement()
{
    const SettingsSection stored(betdeskTitle, placementSection);
    Placement placement = loadPlacement(stored);
    const QSize desktop = screen()->virtualSize();
    if (placement.left < 0 || placement.left > twipsFromPixels(desktop.width()))
        placement.left = 0;
    if (placement.top < 0 || placement.top > twipsFromPixels(desktop.height()))
        placement.top = 0;
    place(*this, placement);
    checkPlacement(stored);
}

void frmZqBetdesk::mnuDefault_Click()
{
    setWindowState(Qt::WindowNoState);
    place(*this, Placement{});
}

// The standard size is also the smallest, unless a large font needs more. The layout stretches the list.
void frmZqBetdesk::Form_Resize()
{
    constexpr Placement standard;
    setMinimumSize(layout()->totalMinimumSize().expandedTo(
        {pixelsFromTwips(standard.width), pixelsFromTwips(standard.height)}));
}

bool frmZqBetdesk::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        Form_Resize();
    return QMainWindow::event(event);
}

void frmZqBetdesk::ProcView()
{
    m_services.log.trap("ProcView", [&] {
        // The window can come up while the user types elsewhere, and a stray key must not press 投票.
        if (!isActiveWindow())
            m_desk->focusList();
        m_ttcDesk.BeforeShow();
        // Some window managers maximise it all the same, and a proposal must not undo that.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    });
}

void frmZqBetdesk::hideBehindIcon()
{
    m_ttcDesk.BeforeHide();
    hide();
}

void frmZqBetdesk::closeEvent(QCloseEvent* event)
{
    event->ignore();
    Form_Unload();
}

void frmZqBetdesk::Form_Unload()
{
    savePlacementIn(betdeskTitle, placementSection, "Form_Unload");
    if (!m_services.EndRequested || m_services.messageBoxes.isAnyOpen()) {
        hideBehindIcon();
        return;
    }
    // Once only, and no bet may follow the closing rows.
    if (!m_timPipe->isActive())
        return;
    for (QTimer* timer : {m_timPipe, m_timBunseki, m_timOddsToDB})
        timer->stop();
    m_ttcDesk.MouseDown = [](int) {};
    hide();
    m_services.log.trap("ProcEnd", [&] { ProcEnd(); });
    emit ended();
}

void frmZqBetdesk::ProcEnd()
{
    savePlacementIn(betdeskName, "Settings", "ProcEnd");
    EndPat(m_services);
    {
        const db::Database database = DBOpn(m_services, m_services.settings.ZqMdbPath);
        appendPatRequest(m_services, database, PatRequest::Closing);
        m_services.log.inform("終了しました", {});
        processPendingEvents();
        m_ttcDesk.RemoveIcon();
    }
    m_services.pipe.PipeClose();
}

// A store that cannot be written costs the placement and nothing else.
void frmZqBetdesk::savePlacementIn(const QString& application, const QString& section,
                                   const QString& procedure)
{
    if (!isMinimized())
        m_services.log.trap(procedure, [&] { savePlacement({application, section}, placementOf(*this)); });
}

void frmZqBetdesk::timPipe_Timer()
{
    pollEndRequest(m_services);
    // What showed a box first runs to its end, and a later tick goes on.
    if (m_services.EndRequested && !m_services.messageBoxes.isAnyOpen())
        Form_Unload();
}

void frmZqBetdesk::timBunseki_Timer()
{
    // An open box means that something is half done, and the list must not change under it.
    if (m_services.messageBoxes.isAnyOpen() || m_services.EndRequested)
        return;
    m_timBunseki->stop();
    const int betsSeen = m_desk->betCount();
    m_services.log.trap("timBunseki_Timer", [&] {
        if (GetBunseki(m_services, *m_desk))
            ProcView();
    });
    m_timBunseki->start();
    if (m_desk->betCount() != betsSeen)
        m_desk->dropWaitingPresses(betsSeen);
}

void frmZqBetdesk::timOddsToDB_Timer()
{
    m_timOddsToDB->stop();
    m_services.log.trap("timOddsToDB_Timer", [&] {
        const QString status = m_statusText->text();
        m_statusText->setText("オッズデータをデータベースに取り込んでいます。");
        // Letting events run here would let the other timers change the text that is put back.
        m_statusText->repaint();
        m_services.oddsImport.OddsToDB();
        m_statusText->setText(status);
    });
    m_timOddsToDB->start();
}

} // namespace zq::betdesk
