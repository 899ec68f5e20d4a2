#include "family/error_log.h"

#include "platform/runtime/cp932.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <vector>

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

// The shape of the lines that Report writes: "yyyy/MM/dd HH:mm:ss", then six tabs, with the kind and the
// number after the fourth and fifth. Code page 932 puts no control character into a double-byte one.
bool isLogLine(QByteArrayView line)
{
    constexpr std::string_view time = "0000/00/00 00:00:00";
    if (line.size() <= qsizetype(time.size()))
        return false;
    for (std::size_t i = 0; i < time.size(); ++i)
        if (time[i] == '0' ? !std::isdigit(static_cast<unsigned char>(line[i])) : line[i] != time[i])
            return false;
    if (std::ranges::any_of(line, [](char c) { return static_cast<unsigned char>(c) < ' ' && c != '\t'; }))
        return false;
    std::vector<QByteArrayView> fields;
    for (qsizetype start = 0;;) {
        const qsizetype tab = line.indexOf('\t', start);
        fields.push_back(line.sliced(start, (tab < 0 ? line.size() : tab) - start));
        if (tab < 0)
            break;
        start = tab + 1;
    }
    if (fields.size() != 7 || fields[0].size() != qsizetype(time.size()) ||
        (fields[4] != "INFO" && fields[4] != "ERROR"))
        return false;
    QByteArrayView number = fields[5];
    if (number.startsWith('-'))
        number = number.sliced(1);
    return !number.isEmpty() && std::ranges::all_of(number, [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// Whether every line in the text is one of ours; a blank line, as an editor may leave, does no harm.
bool holdsOnlyLogLines(QByteArrayView text)
{
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty() && !isLogLine(line))
            return false;
        start = end + 1;
    }
    return true;
}

// Rewritten in place: a replaced file would slip from under the lock that another program waits for.
void keepLastLines(QFile& file, const QByteArray& content, int limit)
{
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

// A lapse in a setting must not turn the log on a database or any other file: the log trims what it writes,
// and would cut it. So only a file that holds nothing but log lines is written. The head decides at once, and
// the rest is read only for trimming, which then has all of it.
bool isLogFile(QFile& file, bool trimming, std::optional<QByteArray>& whole)
{
    constexpr qsizetype headSize = 1 << 16;
    QByteArray head = file.read(headSize + 1);
    if (head.size() > headSize) {
        const qsizetype lastLineEnd = head.lastIndexOf('\n');
        if (lastLineEnd < 0)
            return false;
        head.truncate(lastLineEnd + 1);
    }
    if (!holdsOnlyLogLines(head))
        return false;
    // One of more lines than a limit would keep is appended to untrimmed, rather than held in memory.
    if (!trimming || file.size() > largestReadableFile)
        return true;
    file.seek(0);
    whole = file.readAll();
    return holdsOnlyLogLines(*whole);
}

enum class Outcome { Written, Lost, Refused };

Outcome append(const QString& path, const QByteArray& line, int limit)
{
    // Checked before opening, as opening a device can already do something.
    if (const QFileInfo existing(path); existing.exists() && !existing.isFile())
        return Outcome::Refused;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered) ||
        !lockExclusively(file.handle(), std::chrono::seconds(5)))
        return Outcome::Lost;
    struct stat status {};
    std::optional<QByteArray> content;
    if (fstat(file.handle(), &status) != 0 || !S_ISREG(status.st_mode) ||
        !isLogFile(file, limit > 0, content))
        return Outcome::Refused;
    const qint64 formerSize = file.size();
    if (!file.seek(formerSize) || file.write(line) != line.size()) {
        file.resize(formerSize);
        return Outcome::Lost;
    }
    if (content)
        keepLastLines(file, *content + line, limit);
    return Outcome::Written;
}

} // namespace

void OwErrLog::Report(const Error& error, const QString& procedure, bool information) noexcept
{
    try {
        m_lastReport = error;
        const QString line =
            oneLine({m_clock().toString(u"yyyy/MM/dd HH:mm:ss"), m_program, m_form, procedure,
                     information ? "INFO" : "ERROR", QString::number(error.number()), error.description()});
        const Outcome outcome =
            m_file.isEmpty() ? Outcome::Lost
                             : append(nativePathFromHome(m_file), cp932::encode(line + "\r\n"), m_limit);
        if (outcome == Outcome::Refused && !std::exchange(m_refusalTold, true))
            std::fprintf(
                stderr, "%s\n",
                qUtf8Printable(oneLine({m_clock().toString(u"yyyy/MM/dd HH:mm:ss"), m_program, m_form,
                                        "LogFile", "ERROR", QString::number(errors::FileAccess),
                                        "ログのファイルではないため書き込みません。(" + m_file + ")"})));
        if (!information || outcome != Outcome::Written)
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
