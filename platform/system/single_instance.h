#pragma once

#include <QFile>
#include <QString>

namespace zq {

// Held for as long as the object lives. Fails with error 75 when the home folder cannot take the lock.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& programName);

    bool anotherInstanceRuns() const { return !m_held; }

private:
    QFile m_file;
    bool m_held = false;
};

} // namespace zq
