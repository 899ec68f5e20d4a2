/*
 * Shows a small frameless form with the program's title and a progress text while a build keeps
 * the thread busy. The constructor adds the labels, which also fixes the size, and then appear
 * centres the form and waits for it to become visible. After that showProgress changes the text
 * and runs the event loop briefly so that it gets painted.
 */
#include "watchlist/widgets/startup_form.h"

#include "platform/system/application.h"
#include "platform/system/controls.h"
#include "platform/system/placement.h"
#include "watchlist/rules/viewer.h"
#include "watchlist/widgets/pictures.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace zq::watchlist {
namespace {

QLabel* centredLabel(const QString& name, const QString& text, const QColor& colour, const QString& family,
                     double points)
{
    auto* label = newControl<QLabel>(name, text);
    // Otherwise a text that looks like markup would be rendered as such.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    preferFont(*label, family, points, true);
    setTextColour(*label, colour);
    return label;
}

} // namespace

frmZqStartUp::frmZqStartUp(OwErrLog& log, const QString& progress, QWidget* over)
    : QWidget(over, Qt::Tool | Qt::FramelessWindowHint), m_log(log)
{
    setObjectName("frmZqStartUp");
    setEnabled(true); // though the window beneath is not
    addLabels("「" + programTitle + "」 Version " + programVersion(), progress);
    m_log.trap("Form_Load", [this] { appear(); });
}

void frmZqStartUp::showProgress(const QString& text)
{
    // Any queued event may run in the next call, not just painting, so a caller must be ready for
    // that in the middle of its work.
    m_progress->setText(text);
    QCoreApplication::processEvents();
}

void frmZqStartUp::addLabels(const QString& title, const QString& progress)
{
    const QString titleFamily = "HGP創英角ﾎﾟｯﾌﾟ体";
    const QString textFamily = "ＭＳ Ｐゴシック";
    QLabel* face = centredLabel("lblTitle(0)", title, {0, 128, 0}, titleFamily, 11.25);
    QLabel* shadow = centredLabel("lblTitle(1)", title, {0, 192, 0}, titleFamily, 11.25);
    // 30 twips are 2 pixels at 96 dots an inch. The opposite margins shift one title a pixel up
    // and left and the other a pixel down and right, while both labels ask for the same size.
    const int offset = pixelsFromTwips(30);
    face->setContentsMargins(0, 0, offset, offset);
    shadow->setContentsMargins(offset, offset, 0, 0);

    // Its size must not follow its text, or the form would jump with every favourite.
    m_progress = centredLabel("Label2", progress, {128, 128, 255}, textFamily, 9);
    m_progress->setWordWrap(true);
    m_progress->setFixedHeight(2 * m_progress->fontMetrics().height());
    m_progress->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(24, 12, 24, 20);
    layout->setSpacing(2);
    // Both titles share one cell, and the label added later lies on top, so the shadow goes in
    // first.
    layout->addWidget(shadow, 0, 0);
    layout->addWidget(face, 0, 0);
    layout->addWidget(m_progress, 1, 0);
    layout->addWidget(centredLabel("Label3", "しばらくお待ちください", {255, 128, 128}, textFamily, 9), 2, 0);
    // The layout's minimum wins where large fonts need more room than the usual size.
    setFixedSize(layout->minimumSize().expandedTo({pixelsFromTwips(7815), pixelsFromTwips(1815)}));
}

void frmZqStartUp::appear()
{
    // Relies on the size fixed in addLabels; without it the form would not be centred.
    move(screen()->availableGeometry().center() - rect().center());
    show();
    // Nothing can be painted until the window manager has put the window up.
    const QDeadlineTimer patience(1000);
    // windowHandle can be used here because show has created the window. The wait gives up after a
    // second, so a window that is not exposed cannot hold up the build.
    for (QCoreApplication::processEvents(); !windowHandle()->isExposed() && !patience.hasExpired();) {
        QThread::msleep(2);
        QCoreApplication::processEvents();
    }
}

void frmZqStartUp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintRacecourse(painter, rect());
    painter.setPen(QColor(96, 128, 96));
    // One pixel less each way, since drawRect puts its right and bottom lines just outside the
    // rectangle it is given.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void frmZqStartUp::mousePressEvent(QMouseEvent* event)
{
    m_log.trap("Form_MouseDown", [&] {
        // With no title bar, the background serves to drag the form. A press on a label does not
        // move it.
        if (!childAt(event->position().toPoint()))
            windowHandle()->startSystemMove();
    });
}

} // namespace zq::watchlist
