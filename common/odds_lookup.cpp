#include "common/odds_lookup.h"

#include "common/database_access.h"
#include "common/races.h"
#include "family/text_table.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <string>
#include <vector>

namespace zq {
namespace {

struct OddsColumn {
    const char* table = nullptr;
    const char* column = nullptr;
};

struct TabledBetType {
    QStringView name;
    const char* keyColumn; // followed by 1, 2, …
    int keyCount;
    int keyDigits; // -1 for the whole combination
    OddsColumn current;
    OddsColumn base;
};

// The odds of 複勝 and ワイド are a range, of which the lower bound counts.
constexpr TabledBetType tabledBetTypes[] = {
    {u"単勝", "馬番", 1, -1, {"Tオッズ単複", "単勝オッズ"}, {"T基準オッズ単複", "単勝基準"}},
    {u"複勝", "馬番", 1, -1, {"Tオッズ単複", "複勝オッズ下"}, {"T基準オッズ単複", "複勝基準"}},
    {u"枠連", "枠番", 2, 1, {"Tオッズ枠連", "枠連オッズ"}, {}},
    {u"馬連", "馬番", 2, 2, {"Tオッズ馬連", "馬連オッズ"}, {"T基準オッズ馬連", "馬連基準"}},
    {u"ワイド", "馬番", 2, 2, {"Tオッズワイド", "ワイドオッズ下"}, {"T基準オッズワイド", "ワイド基準"}},
    {u"馬単", "馬番", 2, 2, {"Tオッズ馬単", "馬単オッズ"}, {"T基準オッズ馬単", "馬単基準"}},
    {u"３連複", "馬番", 3, 2, {"Tオッズ３連複", "３連複オッズ"}, {"T基準オッズ３連複", "３連複基準"}},
};

// One race's rows of one odds table.
class RaceOdds {
public:
    RaceOdds(Services& services, const db::Database& database, const TabledBetType& type,
             const OddsColumn& source, const QString& raceKey)
        : m_type(type)
    {
        QString sql = "SELECT ";
        for (int key = 1; key <= type.keyCount; ++key)
            sql += type.keyColumn + QString::number(key) + ", ";
        m_rows = TBOpn(services, database,
                       sql + source.column + " FROM " + source.table + " WHERE レースキー = ?;", {raceKey});

        // Backwards, so that the first of equal rows is the one that stays.
        for (int row = m_rows ? m_rows.rowCount() - 1 : -1; row >= 0; --row) {
            QString numbers;
            for (int key = 0; key < type.keyCount; ++key)
                numbers += m_rows.valueAt(row, key).textOrEmpty() + u'-';
            m_rowOf.insert(numbers, row);
        }
    }

    // Fails with error 91 if the table could not be opened.
    std::optional<db::Value> find(const QString& combination) const
    {
        QString numbers;
        for (int key = 0; key < m_type.keyCount; ++key) {
            const QString digits = combination.mid(key * m_type.keyDigits, m_type.keyDigits);
            // A column of numbers holds the horse "05" as 5.
            const auto number = db::isNumeric(m_rows.fields()[key].type) ? tryToDouble(digits) : std::nullopt;
            numbers += (number ? numberText(*number) : digits) + u'-';
        }
        const auto row = m_rowOf.constFind(numbers);
        return row == m_rowOf.cend() ? std::nullopt : std::optional(m_rows.valueAt(*row, m_type.keyCount));
    }

private:
    const TabledBetType& m_type;
    db::RecordSet m_rows;
    QHash<QString, int> m_rowOf;
};

// One ３連単 odds file, read into numbers once: each combination that it lists with odds above 0, to those
// odds in tenths. The text table keeps the rows with odds; the first of equal combinations counts, as in its
// search.
class TrifectaFile {
public:
    void open(const QString& path)
    {
        m_table.OpenFile(path, "オッズ > 0 ");
        TextRecordSet& rows = m_table.Recordset();
        rows.FindFirst(u"馬番 = '' "); // a missing column shows now, not at every bet
        if (rows.rowCount() == 0)
            return;
        const qsizetype combinations = rows.columnNamed(u"馬番");
        m_odds = rows.columnNamed(u"オッズ");
        m_tenths.reserve(rows.rowCount());
        for (qsizetype row = 0; row < rows.rowCount(); ++row) {
            const QStringView odds = rows.cell(row, m_odds);
            const QStringView combination = rows.cell(row, combinations);
            if (const auto key = keyOf(combination))
                m_tenths.push_back({*key, tenthsIn(row, odds)});
            else if (!m_otherTenths.contains(combination.toString()))
                m_otherTenths.insert(combination.toString(), tenthsIn(row, odds));
        }
        // The files list the combinations in order, which leaves the sort nothing to do.
        std::ranges::stable_sort(m_tenths, {}, &Entry::key);
        const auto sameKey = [](const Entry& a, const Entry& b) { return a.key == b.key; };
        m_tenths.erase(std::unique(m_tenths.begin(), m_tenths.end(), sameKey), m_tenths.end());
    }

    void clear() { *this = {}; }

    std::optional<std::int64_t> find(QStringView digits) const
    {
        std::int64_t tenths = 0;
        if (const auto key = keyOf(digits)) {
            const auto found = std::ranges::lower_bound(m_tenths, *key, {}, &Entry::key);
            if (found == m_tenths.end() || found->key != *key)
                return std::nullopt;
            tenths = found->tenths;
        } else {
            const auto found = m_otherTenths.constFind(digits.toString());
            if (found == m_otherTenths.cend())
                return std::nullopt;
            tenths = *found;
        }
        // Odds too large to count fail when they are asked for, as they would have in a search.
        return tenths >= 0 ? tenths : tenthsOf(m_table.Recordset().cell(-1 - tenths, m_odds));
    }

private:
    static std::int64_t tenthsOf(QStringView odds) { return toInt64(toDouble(odds)); }

    // The length is part of the key, since "010203" and "10203" are different texts.
    static std::optional<std::uint64_t> keyOf(QStringView text)
    {
        constexpr qsizetype longest = 12;
        if (text.isEmpty() || text.size() > longest)
            return std::nullopt;
        std::uint64_t number = 0;
        for (const QChar c : text) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            number = number * 10 + (c.unicode() - u'0');
        }
        return number * 16 + static_cast<std::uint64_t>(text.size());
    }

    static std::int64_t tenthsIn(qsizetype row, QStringView odds)
    {
        try {
            return tenthsOf(odds);
        } catch (const Error&) {
            return -1 - row;
        }
    }

    OwTextTable m_table;
    qsizetype m_odds = 0;
    struct Entry {
        std::uint64_t key;
        std::int64_t tenths; // a negative number is minus one minus the row
    };

    std::vector<Entry> m_tenths; // of combinations written in digits, by key
    QHash<QString, std::int64_t> m_otherTenths;
};

struct OddsFiles {
    TrifectaFile base;
    TrifectaFile current;
};

// 1234 is "123.4", and 5 is "0.5".
QString tenthsText(std::int64_t tenths)
{
    std::array<char, 24> text{};
    char* end = std::to_chars(text.data(), text.data() + text.size() - 2, tenths / 10).ptr;
    *end++ = '.';
    *end++ = static_cast<char>('0' + tenths % 10);
    return QString::fromLatin1(text.data(), end - text.data());
}

// Into a text that the caller keeps, which spares each bet an allocation.
void writeDigits(QString& digits, QStringView shownCombination)
{
    digits.resize(0);
    for (const QChar c : shownCombination)
        if (c != u'-')
            digits += c;
}

} // namespace

// What the action has read so far, failures included.
class OddsLookup::Sources {
public:
    Sources(Services& services, std::optional<db::Database> database)
        : m_services(services), m_database(std::move(database))
    {
    }

    const db::Database& database()
    {
        if (!m_database)
            m_database = DBOpn(m_services, m_services.settings.ZqMdbPath);
        return *m_database;
    }

    QString raceKeyOf(const OwArgvBag& bet)
    {
        const std::array race{bet.Item(u"日付"), bet.Item(u"場名"), bet.Item(u"レース")};
        if (const auto known = m_raceKeys.find(race); known != m_raceKeys.end())
            return known->second;
        const QDate date = toDateTime(race[0]).date();
        return m_raceKeys[race] = GetRaceKey(m_services, database(), date, race[1], toInteger(race[2]));
    }

    void priceFromTables(OwArgvBag& bet, const TabledBetType& type)
    {
        const QString raceKey = bet.Item(u"レースキー");
        const QString combination = bet.Item(u"買い目");
        const auto copy = [&](const OddsColumn& source, const QString& key) {
            const auto race =
                m_tables.try_emplace({&source, raceKey}, m_services, database(), type, source, raceKey);
            const auto odds = race.first->second.find(combination);
            if (odds && odds->isNull())
                throw Error(errors::InvalidUseOfNull,
                            source.column + u"が Null です。("_s + raceKey + u' ' + combination + u')');
            if (odds)
                bet.setItem(key, odds->text());
        };
        copy(type.current, u"オッズ"_s);
        if (type.base.table)
            copy(type.base, u"基準オッズ"_s);
        else
            bet.setItem(u"基準オッズ"_s, {});
    }

    void GetSanrentanOdds(OwArgvBag& bet)
    {
        const SanrentanOdds found = sanrentanOdds(bet.Item(u"レースキー"), bet.Item(u"馬枠"));
        if (found.baseOdds)
            bet.setItem(u"基準オッズ"_s, tenthsText(*found.baseOdds));
        if (found.odds)
            bet.setItem(u"オッズ"_s, tenthsText(*found.odds));
    }

    SanrentanOdds sanrentanOdds(const QString& raceKey, QStringView shownCombination)
    {
        OddsFiles& files = filesOf(raceKey);
        writeDigits(m_digits, shownCombination);
        return {.odds = files.current.find(m_digits), .baseOdds = files.base.find(m_digits)};
    }

    // One cause would otherwise fill the log with thousands of equal lines and push out all before them.
    void reportOnce(const Error& error, const QString& betType)
    {
        if (const QString report = betType + error.what(); !m_reported.contains(report)) {
            m_reported.insert(report);
            m_services.log.Report(error, "GetPatOdds-" + betType);
        }
    }

private:
    OddsFiles& filesOf(const QString& raceKey)
    {
        const auto [entry, isNew] = m_files.try_emplace(raceKey);
        OddsFiles& files = entry->second;
        // The key comes from other programs and becomes part of a path.
        if (!isNew || raceKey.contains(u'/') || raceKey.contains(u'\\'))
            return files;
        if (const auto date = GetRaceDate(m_services, database(), raceKey)) {
            const QString folder =
                m_services.settings.DBDir + "kodds\\" + date->toString(u"yyyy\\yyyyMMdd\\");
            open(files.base, folder + "OV" + raceKey + ".DAT");
            open(files.current, folder + raceKey + ".TXT");
        }
        return files;
    }

    // A bad file gives no odds, and does not cost those of the other.
    void open(TrifectaFile& file, const QString& path)
    {
        try {
            file.open(path);
        } catch (const Error& error) {
            file.clear();
            reportOnce(error, "３連単");
        }
    }

    Services& m_services;
    std::optional<db::Database> m_database;
    std::map<std::array<QString, 3>, QString> m_raceKeys;
    std::map<std::pair<const OddsColumn*, QString>, RaceOdds> m_tables;
    std::map<QString, OddsFiles> m_files;
    QString m_digits;
    QSet<QString> m_reported;
};

OddsLookup::OddsLookup(Services& services) : m_sources(std::make_unique<Sources>(services, std::nullopt)) {}

OddsLookup::OddsLookup(Services& services, db::Database database)
    : m_sources(std::make_unique<Sources>(services, std::move(database)))
{
}

OddsLookup::~OddsLookup() = default;

SanrentanOdds OddsLookup::sanrentanOdds(const QString& raceKey, QStringView shownCombination)
{
    try {
        return m_sources->sanrentanOdds(raceKey, shownCombination);
    } catch (...) {
        m_sources->reportOnce(currentError(), "３連単");
        return {};
    }
}

void OddsLookup::GetPatOdds(OwArgvBag& bet)
{
    QString betType;
    try {
        m_sources->database();
        if (bet.Item(u"レースキー").isEmpty())
            bet.setItem(u"レースキー"_s, m_sources->raceKeyOf(bet));

        betType = bet.Item(u"式別");
        const auto* tabled = std::ranges::find(tabledBetTypes, QStringView(betType), &TabledBetType::name);
        if (tabled != std::end(tabledBetTypes))
            m_sources->priceFromTables(bet, *tabled);
        else if (betType == u"３連単")
            m_sources->GetSanrentanOdds(bet);
    } catch (...) {
        m_sources->reportOnce(currentError(), betType);
    }
}

} // namespace zq
