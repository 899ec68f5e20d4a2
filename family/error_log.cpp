#include "family/error_log.h"

#include "platform/runtime/cp932.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

#include <QFile>
#include <QStringList>

#include <cstdio>

namespace zq {
namespace {

QString oneLine(QStringList fields)
{
    for (QString& field : fields) {
        field.replace("\r\n", " ");
        for (QChar& c : field)
            if (c < u' ')
                c = u' ';
    }
    return fields.join(u'\t');
}

// Rewritten in place: a replaced file would slip from under the lock that another program waits for.
void keepLastLines(QFile& file, int limit)
{
    file.seek(0);
    const QByteArray content = file.readAll();
    qsizetype lineEnd = content.size() - 1;
    for (int kept = 0; kept < limit; ++kept) {
        lineEnd = lineEnd > 0 ? content.lastIndexOf('\n', lineEnd - 1) : -1;
        if (lineEnd < 0)
            return;
    }
    const QByteArray last = content.mid(lineEnd + 1);
    if (file.seek(0) && file.write(last) == last.size())
        file.resize(last.size());
}

bool append(const QString& path, const QByteArray& line, int limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered) ||
        !lockExclusively(file.handle(), std::chrono::seconds(5)))
        return false;
    const qint64 formerSize = file.size();
    if (!file.seek(formerSize) || file.write(line) != line.size()) {
        file.resize(formerSize);
        return false;
    }
    if (limit > 0)
        keepLastLines(file, limit);
    return true;
}

} // namespace

void OwErrLog::Report(const Error& error, const QString& procedure, bool information) noexcept
{
    try {
        m_lastReport = error;
        const QString line =
            oneLine({m_clock().toString(u"yyyy/MM/dd HH:mm:ss"), m_program, m_form, procedure,
                     information ? "INFO" : "ERROR", QString::number(error.number()), error.description()});
        const bool lost =
            !m_file.isEmpty() && !append(nativePathFromHome(m_file), cp932::encode(line + "\r\n"), m_limit);
        if (!information || lost)
            std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    } catch (...) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

void OwErrLog::inform(const QString& text, const QString& procedure) noexcept
{
    Report({0, text}, procedure, true);
}

} // namespace zq
