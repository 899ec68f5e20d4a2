#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace zq {

// Shows the wait pointer over every window of the program while work that the user waits for goes on; the
// work need not yield to the message loop. Scope it around the work alone, so that a message box that tells
// of its end has the ordinary pointer. Guards nest.
class BusyPointer {
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    Q_DISABLE_COPY_MOVE(BusyPointer)
};

// Busy work can stop for a message box, at which the user must be able to point as ever.
class OrdinaryPointer {
public:
    OrdinaryPointer() : m_overBusy(QGuiApplication::overrideCursor() != nullptr)
    {
        if (m_overBusy)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~OrdinaryPointer()
    {
        if (m_overBusy)
            QGuiApplication::restoreOverrideCursor();
    }
    Q_DISABLE_COPY_MOVE(OrdinaryPointer)

private:
    bool m_overBusy;
};

} // namespace zq
