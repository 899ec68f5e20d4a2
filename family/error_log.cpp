#include "family/error_log.h"

#include "platform/runtime/cp932.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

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

// The shape of the lines that Report writes, taken a byte at a time so that no line, however long, is held:
// "yyyy/MM/dd HH:mm:ss", then six tabs, with the kind and the number after the fourth and fifth, and no
// control byte but the tabs and the line end. Code page 932 puts no control byte into a double-byte
// character. A blank line, as an editor may leave, does no harm.
class LogShape {
public:
    // False from the first byte that no log could hold.
    bool take(QByteArrayView bytes)
    {
        for (const char* next = bytes.begin(); next != bytes.end();) {
            // The descriptions are most of a log, and only a control byte ends one.
            if (m_tabs == 6 && !m_afterReturn)
                while (next != bytes.end() && static_cast<unsigned char>(*next) >= ' ')
                    ++next;
            if (next != bytes.end() && !take(*next++))
                return false;
        }
        return true;
    }

    // Whether the text may end here: the line under way, if any, is whole.
    bool mayEnd() const
    {
        return (m_tabs == 0 && m_fieldLength == 0) ||
               (m_tabs == 6 && (m_kind == "INFO" || m_kind == longestKind) && m_hasDigits);
    }

private:
    static constexpr std::string_view time = "0000/00/00 00:00:00";
    static constexpr std::string_view longestKind = "ERROR";

    bool take(char c)
    {
        if (m_afterReturn && c != '\n')
            return false;
        if (c == '\n') {
            if (!mayEnd())
                return false;
            *this = {};
            return true;
        }
        if (c == '\r') {
            m_afterReturn = true;
            return true;
        }
        if (c == '\t') {
            if (m_tabs == 0 && m_fieldLength != qsizetype(time.size()))
                return false;
            m_fieldLength = 0;
            return ++m_tabs <= 6;
        }
        if (static_cast<unsigned char>(c) < ' ')
            return false;
        const qsizetype at = m_fieldLength++;
        switch (m_tabs) {
        case 0:
            return at < qsizetype(time.size()) &&
                   (time[at] == '0' ? std::isdigit(static_cast<unsigned char>(c)) != 0 : c == time[at]);
        case 4:
            m_kind += c;
            return m_kind.size() <= longestKind.size();
        case 5:
            if (at == 0 && c == '-')
                return true;
            m_hasDigits = true;
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        default:
            return true;
        }
    }

    int m_tabs = 0;
    qsizetype m_fieldLength = 0;
    std::string m_kind;
    bool m_hasDigits = false;
    bool m_afterReturn = false;
};

// The log, open and locked, read and moved a piece at a time through one buffer, so that a log of any size
// costs little memory.
class LogPieces {
public:
    explicit LogPieces(QFile& file) : m_file(file), m_buffer(pieceSize, Qt::Uninitialized) {}

    // Gives the bytes from `from` to `to` to the shape; false once they cannot be a log's.
    bool take(qint64 from, qint64 to, LogShape& shape)
    {
        for (qint64 at = from; at < to;) {
            const QByteArrayView piece = read(at, to - at);
            if (piece.isEmpty() || !shape.take(piece))
                return false;
            at += piece.size();
        }
        return true;
    }

    // Where the lines begin that are kept with one more line appended: after the limit-th line end counted
    // from the end, or 0 when there are no more lines than that. Nothing when the file cannot be read.
    std::optional<qint64> startOfKeptLines(qint64 size, int limit)
    {
        int lineEnds = 0;
        for (qint64 end = size; end > 0;) {
            const qint64 start = std::max(qint64(0), end - pieceSize);
            const QByteArrayView piece = read(start, end - start);
            if (piece.size() != end - start)
                return std::nullopt;
            for (qsizetype i = piece.size() - 1; i >= 0; --i)
                if (piece[i] == '\n' && ++lineEnds == limit)
                    return start + i + 1;
            end = start;
        }
        return 0;
    }

    // Moved to the front in place: a replaced file would slip from under the lock that another program
    // waits for.
    bool keepFrom(qint64 from, qint64 size)
    {
        qint64 to = 0;
        for (qint64 at = from; at < size;) {
            const QByteArrayView piece = read(at, size - at);
            if (piece.isEmpty() || !m_file.seek(to) ||
                m_file.write(piece.data(), piece.size()) != piece.size())
                return false;
            at += piece.size();
            to += piece.size();
        }
        return m_file.resize(to);
    }

private:
    static constexpr qint64 pieceSize = 1 << 16;

    // Up to `size` bytes from `at`, at most a piece; empty when nothing could be read.
    QByteArrayView read(qint64 at, qint64 size)
    {
        const qint64 got = m_file.seek(at) ? m_file.read(m_buffer.data(), std::min(pieceSize, size)) : -1;
        return got > 0 ? QByteArrayView(m_buffer.constData(), got) : QByteArrayView();
    }

    QFile& m_file;
    QByteArray m_buffer;
};

enum class Outcome { Written, Lost, Refused };

// A lapse in a setting must not turn the log on a database or any other file: the log trims what it writes,
// and would cut it. So only a file that holds nothing but log lines is written. Its head decides at once; the
// whole is read, a piece at a time, only before trimming, which is what could cut another file.
Outcome append(const QString& path, const QByteArray& line, int limit)
{
    constexpr qint64 headSize = 1 << 16;
    QFile file;
    switch (openRegularFile(file, path, QIODevice::ReadWrite | QIODevice::Unbuffered, WhenMissing::Create)
                .result) {
    case FileOpening::Opened:
        break;
    case FileOpening::NotRegular:
        return Outcome::Refused;
    default:
        return Outcome::Lost;
    }
    if (!lockExclusively(file.handle(), std::chrono::seconds(5)))
        return Outcome::Lost;
    const qint64 formerSize = file.size();
    const qint64 headEnd = std::min(formerSize, headSize);
    LogPieces pieces(file);
    LogShape shape;
    if (!pieces.take(0, headEnd, shape) || (headEnd == formerSize && !shape.mayEnd()))
        return Outcome::Refused;
    const std::optional<qint64> kept = limit > 0 ? pieces.startOfKeptLines(formerSize, limit) : 0;
    if (!kept)
        return Outcome::Lost;
    if (*kept > 0 && !(pieces.take(headEnd, formerSize, shape) && shape.mayEnd()))
        return Outcome::Refused;
    if (!file.seek(formerSize) || file.write(line) != line.size()) {
        file.resize(formerSize);
        return Outcome::Lost;
    }
    // Should the trimming fail, the line is told elsewhere too, as it may not have stayed whole.
    if (*kept > 0 && !pieces.keepFrom(*kept, formerSize + line.size()))
        return Outcome::Lost;
    return Outcome::Written;
}

} // namespace

void OwErrLog::Report(const Error& error, const QString& procedure, bool information) noexcept
{
    if (error.isReported())
        return;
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
