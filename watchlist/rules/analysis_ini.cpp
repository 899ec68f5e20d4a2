/*
 * Reads ZiZareriv.ini into a database path, a list of joins and a list of table name pairs, and
 * applies the last two to SQL text. subIniGetAll feeds the lines one at a time to a Reader, which
 * remembers the current section and chooses the handler by it. Lines act in file order: Count=
 * must precede the entries it makes room for, and DEBUG= and PATH= must precede the DbName= they
 * influence.
 */
#include "watchlist/rules/analysis_ini.h"

#include "family/error_log.h"
#include "platform/runtime/cp932.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

#include <algorithm>

namespace zq::watchlist {
namespace {

// A section of numbered entries: "Count=2", then lines such as "Table001=...".
template <typename Entry>
class NumberedSection {
public:
    // The prefix of a line and the entry field that it fills. Lines of both keys with the same
    // number fill the same entry.
    struct Key {
        QStringView name;
        QString Entry::*member;
    };

    NumberedSection(int indexDigits, Key first, Key second) : m_digits(indexDigits), m_keys{first, second} {}

    void read(const QString& line)
    {
        // With three digits the count is clamped to 0 to 999, with two digits to 0 to 99.
        if (line.startsWith(u"Count=")) {
            // No line can fill an entry beyond its digits, and each empty one would slow every query.
            m_count = std::clamp<int>(toInteger(line.mid(6)), 0, QString(m_digits, u'9').toInt());
            if (m_count > 0)
                m_entries.resize(m_count);
            return;
        }
        for (const auto& [name, member] : m_keys) {
            if (!line.startsWith(name))
                continue;
            // With three digits, "Table012=X" gives index 12, and the value starts at 5 + 3 + 1 =
            // 9, just past the equals sign.
            const int index = toInteger(line.mid(name.size(), m_digits));
            // This also rejects an entry that comes before its Count= line, because m_count is
            // still 0 then. subIniGetAll logs the error with the line and carries on.
            if (index < 1 || index > m_count)
                throw Error(errors::SubscriptOutOfRange);
            m_entries[index - 1].*member = line.mid(name.size() + m_digits + 1);
        }
    }

    // A later "Count=0" leaves old entries in m_entries, so the list is cut to m_count here.
    QList<Entry> entries() const { return m_entries.first(m_count); }

private:
    int m_digits;
    Key m_keys[2];
    int m_count = 0;
    QList<Entry> m_entries;
};

// The file only looks like an INI file: case counts, blanks count, and so does the order of its lines.
class Reader {
public:
    explicit Reader(QString programFolder) : m_strAnaPath(std::move(programFolder)) {}

    void read(const QString& line)
    {
        static constexpr QStringView tags[] = {u"[JOUKEN]",   u"[DB]",   u"[ThisMDB]", u"[DataMDB]",
                                               u"[HensaMDB]", u"[JOIN]", u"[HENKAN]",  u"[ZENSOU1]"};
        // Tags without a handler below are listed too: they end the section before them, so that
        // their own lines are not read as part of it.
        const auto* tag = std::ranges::find_if(tags, [&](QStringView each) { return line.startsWith(each); });
        if (tag != std::end(tags))
            m_section = *tag;
        else if (m_section == u"[DB]")
            readDatabaseLine(line);
        else if (m_section == u"[JOIN]")
            m_joins.read(line);
        else if (m_section == u"[HENKAN]")
            m_names.read(line);
    }

    AnalysisIni settings() const { return {m_strDbName, m_joins.entries(), m_names.entries()}; }

private:
    void readDatabaseLine(const QString& line)
    {
        // Takes everything after the first equals sign, so the value may itself contain others.
        const QString value = line.section(u'=', 1);
        // A name with a colon or a leading slash is taken as a full path. Otherwise the folder
        // known at this moment is put in front: "a.mdb" with the folder "C:\Z" becomes
        // "C:\Z\a.mdb". A PATH= line further down no longer changes it.
        if (line.startsWith(u"DbName="))
            m_strDbName =
                value.contains(u':') || value.startsWith(u'/') ? value : m_strAnaPath + u'\\' + value;
        else if (line.startsWith(u"DEBUG="))
            m_intAnaDebug = toInteger(value);
        else if (line.startsWith(u"PATH=") && m_intAnaDebug == 1)
            m_strAnaPath = value;
    }

    // Views one of the static tag literals, not the line that was read, so it stays valid after
    // that line is gone.
    QStringView m_section;
    QString m_strAnaPath;
    QString m_strDbName;
    int m_intAnaDebug = 0;
    NumberedSection<Join> m_joins{3, {u"Table", &Join::strJoinTable}, {u"Link", &Join::strJoinLink}};
    NumberedSection<NamePair> m_names{
        2, {u"This", &NamePair::strHenkanThis}, {u"Data", &NamePair::strHenkanData}};
};

// Replaces source names by target names in one pass from left to right. At each position the first
// fitting pair in list order wins, and where none fits one character is copied. With the source
// "TA" and the target "TAB", "TA,TAB" becomes "TAB,TAB".
QString translate(QStringView text, const QList<NamePair>& names, QString NamePair::*source,
                  QString NamePair::*target)
{
    QString translated;
    translated.reserve(text.size());
    // Each round must consume text. A pair with an empty source name never matches, as an empty
    // string starts with no character, so the loop cannot stall on it.
    while (!text.isEmpty()) {
        // One name may begin with the other, and what already has the target name must stay as it is.
        const auto pair = std::ranges::find_if(names, [&](const NamePair& each) {
            return (each.*source).startsWith(text.front()) && text.startsWith(each.*source) &&
                   !text.startsWith(each.*target);
        });
        if (pair == names.end()) {
            translated += text.front();
            text = text.mid(1);
        } else {
            translated += (*pair).*target;
            text = text.mid(((*pair).*source).size());
        }
    }
    return translated;
}

} // namespace

QString AnalysisIni::funJoinAdd(const QString& from, const QString& select, const QString& where,
                                const Join& join) const
{
    // The table name is sought as a plain substring of the column list and the condition. A table
    // that only another join's clause mentions does not count.
    if (!select.contains(join.strJoinTable) && !where.contains(join.strJoinTable))
        return from;

    // A table joined under an alias, such as a horse's former runs, keeps its name.
    qsizetype alias = join.strJoinLink.indexOf(u"AS");
    if (alias < 0)
        alias = join.strJoinLink.indexOf(u"as");
    const qsizetype kept = alias < 0 ? 0 : alias + 2;
    // The text up to and including the alias keyword is left alone. The rest is turned to the
    // current names, because queries are composed on the current tables and are turned to the past
    // ones as a whole at the end.
    const QString clause =
        join.strJoinLink.left(kept) + funDataToThis(QStringView(join.strJoinLink).mid(kept));
    // A clause that is already present is not added twice. Each new join encloses what came
    // before: "A" and "LEFT JOIN B" give "(A) LEFT JOIN B".
    return from.contains(clause) ? from : u'(' + from + ") " + clause;
}

QString AnalysisIni::funThisToData(QStringView text) const
{
    return translate(text, names, &NamePair::strHenkanThis, &NamePair::strHenkanData);
}

QString AnalysisIni::funDataToThis(QStringView text) const
{
    return translate(text, names, &NamePair::strHenkanData, &NamePair::strHenkanThis);
}

AnalysisIni subIniGetAll(const QString& programFolder, OwErrLog& log)
{
    QString content;
    log.trap("subIniGetAll",
             [&] { content = cp932::decode(readFile(nativePath(programFolder + "\\ZiZareriv.ini"))); });

    Reader reader(programFolder);
    // Carriage returns become line feeds and empty parts are dropped, so either line ending, or
    // both together, separates lines without producing blank ones.
    for (const QString& line : content.replace(u'\r', u'\n').split(u'\n', Qt::SkipEmptyParts)) {
        try {
            reader.read(line);
        } catch (const Error& error) {
            log.Report({error.number(), error.description() + " (" + line + ")"}, "subIniGetAll");
        }
    }
    return reader.settings();
}

} // namespace zq::watchlist
