/*
 * Splits a file's bytes into lines, finds a section and key among them, and joins the lines again
 * for writing. value and setValue both go through locate, which compares decoded names but returns
 * line numbers, so untouched lines are not encoded anew. update puts one load, change and
 * replacement under a lock file; load by itself takes no lock.
 */
#include "platform/system/ini_document.h"

#include "platform/runtime/cp932.h"
#include "platform/runtime/error.h"
#include "platform/system/files.h"

#include <QFileInfo>
#include <QLockFile>

namespace zq {
namespace {

constexpr int lockPatienceMs = 5000;

bool sameName(const QString& left, const QString& right)
{
    return left.trimmed().compare(right.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

IniDocument IniDocument::load(const QString& nativePath, Encoding encoding)
{
    return {QFileInfo::exists(nativePath) ? readFile(nativePath) : QByteArray(), encoding};
}

void IniDocument::update(const QString& nativePath, Encoding encoding,
                         const std::function<void(IniDocument&)>& change)
{
    QLockFile lock(nativePath + ".lock");
    if (!lock.tryLock(lockPatienceMs))
        throw Error(errors::FileAccess, "ファイルに書き込めません。(" + nativePath + ")");
    // Loaded once the lock is held, so the change builds on the last finished write of another
    // holder. If change throws, replaceFile is not reached and the lock ends with the scope.
    IniDocument document = load(nativePath, encoding);
    change(document);
    replaceFile(nativePath, document.m_lines.join());
}

// A line ends in CR LF, LF or CR alone. No byte of a kanji is either of them.
IniDocument::IniDocument(const QByteArray& content, Encoding encoding) : m_encoding(encoding)
{
    // Each pass takes at least one byte, if only a line ending, so the loop comes to an end. The
    // last line may lack an ending.
    for (qsizetype start = 0; start < content.size(); start += m_lines.last().size()) {
        qsizetype end = start;
        while (end < content.size() && content[end] != '\n' && content[end] != '\r')
            ++end;
        if (end < content.size())
            end += content.mid(end, 2) == "\r\n" ? 2 : 1;
        m_lines.append(content.mid(start, end - start));
    }
}

std::optional<QByteArray> IniDocument::value(const QString& section, const QString& key) const
{
    const Place place = locate(section, key);
    if (place.keyLine < 0)
        return std::nullopt;
    const QByteArray& line = m_lines[place.keyLine];
    return line.mid(line.indexOf('=') + 1).trimmed();
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString all = section + key + value;
    if (all.contains(u'\r') || all.contains(u'\n') || section.contains(u']') || key.contains(u'='))
        throw Error(errors::InvalidCall);

    const QByteArray line = encode(key + u'=' + value + "\r\n");
    const Place place = locate(section, key);
    if (place.keyLine >= 0) {
        m_lines[place.keyLine] = line;
        return;
    }
    // Otherwise a new line would run on from a last line without an ending: "a=1" and "b=2" would
    // become "a=1b=2".
    if (!m_lines.isEmpty() && !m_lines.last().endsWith('\n') && !m_lines.last().endsWith('\r'))
        m_lines.last() += "\r\n";
    // Goes after the section's last entry, so blank lines and comments before the next header stay
    // below it.
    if (place.lastLineOfSection >= 0)
        m_lines.insert(place.lastLineOfSection + 1, line);
    else
        m_lines << encode(u'[' + section + "]\r\n") << line;
}

void IniDocument::removeSections(const std::function<bool(const QString&)>& doomed)
{
    QList<QByteArray> kept;
    bool removing = false;
    // Lines ahead of the first header are kept, and a section that is opened twice is judged at
    // each header.
    for (const QByteArray& line : std::as_const(m_lines)) {
        if (const auto name = sectionOpenedBy(line))
            removing = doomed(*name);
        if (!removing)
            kept.append(line);
    }
    m_lines = kept;
}

IniDocument::Place IniDocument::locate(const QString& section, const QString& key) const
{
    Place place;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QByteArray line = m_lines[i].trimmed();
        // lastLineOfSection starts at the header, so it also tells that the section was entered.
        // The next header then ends the search, even one of the same name.
        const bool inSection = place.lastLineOfSection >= 0;
        if (const auto name = sectionOpenedBy(line)) {
            if (inSection)
                break;
            if (sameName(*name, section))
                place.lastLineOfSection = i;
        } else if (inSection && !line.isEmpty() && !line.startsWith(';')) {
            place.lastLineOfSection = i;
            // In code page 932 the second byte of a kanji is 0x40 or more, so it is not taken for
            // "=".
            if (const qsizetype sign = line.indexOf('=');
                sign >= 0 && sameName(decode(line.left(sign)), key)) {
                place.keyLine = i;
                break;
            }
        }
    }
    return place;
}

// Takes the text up to the first "]", or the whole rest if there is none: "[ A ] x" opens "A".
std::optional<QString> IniDocument::sectionOpenedBy(const QByteArray& line) const
{
    if (!line.trimmed().startsWith('['))
        return std::nullopt;
    // Decoded first: the second byte of a kanji can be that of "]".
    return decode(line.trimmed()).mid(1).section(u']', 0, 0).trimmed();
}

QString IniDocument::decode(const QByteArray& bytes) const
{
    return m_encoding == Encoding::Cp932 ? cp932::decode(bytes) : QString::fromUtf8(bytes);
}

QByteArray IniDocument::encode(const QString& text) const
{
    return m_encoding == Encoding::Cp932 ? cp932::encode(text) : text.toUtf8();
}

} // namespace zq
