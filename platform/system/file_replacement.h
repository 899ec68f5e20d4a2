#pragma once

#include <QByteArray>
#include <QSaveFile>

namespace zq {

// A file that is written piece by piece and gets all of the new content or keeps all of the old: the new
// file takes the place of the old at commit, and one that is never committed leaves no trace. The path is a
// native one. Failures are errors 75.
class FileReplacement {
public:
    explicit FileReplacement(const QString& path);
    Q_DISABLE_COPY_MOVE(FileReplacement)

    void write(const QByteArray& bytes);
    void commit();

private:
    void writePending();
    [[noreturn]] void fail();

    QString m_path;
    QSaveFile m_file;
    QByteArray m_pending; // our own buffer, since the file has none
};

} // namespace zq
