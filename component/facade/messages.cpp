/*
 * Keeps the thread's events running for a given time, or merely sleeps where there is no Qt
 * application.
 */
#include "component/facade/messages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <thread>

namespace zq::wagerlink {

void processMessages(std::chrono::milliseconds duration)
{
    using namespace std::chrono_literals;

    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(duration);
        return;
    }

    // Not a QEventLoop: that returns at once when the host's application is quitting.
    const QDeadlineTimer deadline(std::max(duration, 0ms), Qt::PreciseTimer);
    QTimer alarm;
    alarm.setTimerType(Qt::PreciseTimer);
    do {
        const std::chrono::milliseconds left(deadline.remainingTime());
        // The alarm ends the wait when no other event comes. A longer time is waited in steps of
        // at most an hour, which keeps the interval within the timer's range.
        alarm.start(std::min<std::chrono::milliseconds>(left, 1h));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } while (!deadline.hasExpired());
}

} // namespace zq::wagerlink
