#pragma once

#include <QProcess>
#include <QStringList>

// A database file as another program sees it: through the engine itself, not through our layer.
namespace zq::test {

// Runs statements in SQLite's own SQL, making the file if need be. Gives each row with "|" between its
// values and "NULL" for Null.
QStringList sqlite(const QString& path, const QString& statements);

// A second process that holds a lock on the file while the object lives.
class ForeignLock {
public:
    enum class Kind {
        Reading,   // others can read and begin to write, but not commit
        Writing,   // others can only read
        Exclusive, // others cannot even open the file
    };

    ForeignLock(const QString& path, Kind kind);
    ~ForeignLock();

    // Returns at once, so that the test can go and wait for the lock.
    void releaseAfter(std::chrono::milliseconds delay);

private:
    QProcess m_shell;
};

} // namespace zq::test
