/*
 * Invents races and their odds and stores them as a bet database and as text files. Nothing is
 * random: race keys follow from the date, and field sizes and prices from a hash of keys and
 * numbers, so the odds can be worked out again anywhere from the race, bet type and combination
 * alone. One list of table descriptions drives both the creation and the filling of the odds
 * tables. The database must be created before races or odds are added.
 */
#include "demo/sample_races.h"

#include "platform/database/sql.h"
#include "platform/runtime/cp932.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "racing/courses.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace zq::demo {
namespace {

struct Price {
    QString betType;
    QString column;
    QString baseColumn; // empty where there are no base odds
};

// One odds table: its number columns, and the prices that share a row. When ordered is set, 01-02
// and 02-01 are separate rows.
struct OddsTable {
    QString suffix;
    QStringList keys;
    bool ordered;
    QList<Price> prices;

    bool byBracket() const { return keys.front() == u"枠番1"; }
    // Looks at the first price only, so the prices of a table must either all have base odds or
    // all lack them.
    bool hasBase() const { return !prices.front().baseColumn.isEmpty(); }
    QString name(bool base) const { return (base ? "T基準オッズ" : "Tオッズ") + suffix; }
};

const QList<OddsTable>& oddsTables()
{
    static const QList<OddsTable> tables = {
        {"単複",
         {"馬番1"},
         false,
         {{"単勝", "単勝オッズ", "単勝基準"}, {"複勝", "複勝オッズ下", "複勝基準"}}},
        {"枠連", {"枠番1", "枠番2"}, false, {{"枠連", "枠連オッズ", ""}}},
        {"馬連", {"馬番1", "馬番2"}, false, {{"馬連", "馬連オッズ", "馬連基準"}}},
        {"ワイド", {"馬番1", "馬番2"}, false, {{"ワイド", "ワイドオッズ下", "ワイド基準"}}},
        {"馬単", {"馬番1", "馬番2"}, true, {{"馬単", "馬単オッズ", "馬単基準"}}},
        {"３連複", {"馬番1", "馬番2", "馬番3"}, false, {{"３連複", "３連複オッズ", "３連複基準"}}},
    };
    return tables;
}

void createOddsTable(const db::Database& database, const OddsTable& table, bool base)
{
    QStringList columns{"レースキー CHAR(8)"};
    for (const QString& key : table.keys)
        columns.append(key + (table.byBracket() ? " CHAR(1)" : " CHAR(2)"));
    for (const Price& price : table.prices)
        columns.append((base ? price.baseColumn : price.column) + " SINGLE");
    database.execute("CREATE TABLE " + table.name(base) + " (" + columns.join(", ") + ")");
}

// From 0 up to 1, and the same on every machine.
double chance(const QString& seed)
{
    // Unsigned arithmetic wraps around by definition, so a seed gives the same hash everywhere.
    std::uint64_t hash = 14695981039346656037U;
    for (const QChar c : seed) {
        hash = (hash ^ c.unicode()) * 1099511628211U;
        // Brings high bits down, so that they too affect the remainder taken at the end.
        hash ^= hash >> 29;
    }
    // Steps of 0.0001, with 0.9999 as the largest result; callers rely on 1 never being reached.
    return static_cast<double>(hash % 10'000) / 10'000;
}

QString twoDigits(int number)
{
    return QString::number(number).rightJustified(2, u'0');
}

// Every way to pick so many different horses, as their numbers.
QList<QStringList> horseCombinations(int runners, qsizetype size, bool ordered)
{
    // Starts from one empty pick, and each pass lengthens every pick by one horse. With 3 runners
    // and size 2, unordered gives 01-02, 01-03 and 02-03, and ordered gives six. Fewer runners
    // than the size leave an empty list.
    QList<QStringList> combinations{{}};
    for (; size > 0; --size) {
        QList<QStringList> longer;
        for (const QStringList& start : combinations)
            for (int horse = ordered || start.isEmpty() ? 1 : start.back().toInt(); horse <= runners; ++horse)
                if (!start.contains(twoDigits(horse)))
                    longer.append(start + QStringList{twoDigits(horse)});
        combinations = longer;
    }
    return combinations;
}

// Horses beyond eight share the outer brackets first, and only a shared bracket pairs with itself.
QList<QStringList> bracketPairs(int runners)
{
    QList<QStringList> pairs;
    const int brackets = std::min(runners, 8);
    for (int first = 1; first <= brackets; ++first)
        for (int second = first; second <= brackets; ++second)
            if (first != second || runners > 16 - first)
                pairs.append({QString::number(first), QString::number(second)});
    return pairs;
}

void addOdds(const db::Database& database, const OddsTable& table, bool base, const QList<Race>& races)
{
    db::RecordSet rows = database.openUpdatable(table.name(base));
    for (const Race& race : races) {
        for (const QStringList& numbers :
             table.byBracket() ? bracketPairs(race.runners)
                               : horseCombinations(race.runners, table.keys.size(), table.ordered)) {
            rows.addNew();
            rows.set("レースキー", race.key);
            for (qsizetype i = 0; i < numbers.size(); ++i)
                rows.set(table.keys[i], numbers[i]);
            for (const Price& price : table.prices) {
                // The joined digits are the combination, so the tables hold the same odds that
                // inventOdds gives to other callers.
                const Odds odds = inventOdds(race, price.betType, numbers.join(QString()));
                // Odds come in tenths and are stored as decimals: 35 becomes 3.5.
                rows.set(base ? price.baseColumn : price.column, (base ? odds.base : odds.current) / 10.0);
            }
            rows.update();
        }
    }
}

} // namespace

db::Database createBetDatabase(const QString& path)
{
    db::Workspace workspace;
    db::Database database = workspace.create(path);
    db::Transaction transaction(workspace);

    database.execute(
        "CREATE TABLE PAT通信tbl (MODE SHORT, レースキー CHAR(8), 場名 CHAR(10), レース CHAR(2), "
        "式別 CHAR(10), 馬枠 CHAR(8), 金額 LONG, 購入金額 LONG, オッズ TEXT, [(基準)] TEXT, "
        "回収予測金額 TEXT)");
    database.execute("CREATE TABLE T分析結果テーブル (レースキー CHAR(8), 予想ID LONG, 種類 CHAR(1), "
                     "買い目 CHAR(6), 金額 LONG)");
    for (const QString programme : {"T番組データ", "D番組データ"})
        database.execute("CREATE TABLE " + programme + " (レースキー CHAR(8), 年月日 CHAR(8), 頭数 SHORT)");
    for (const OddsTable& table : oddsTables()) {
        createOddsTable(database, table, false);
        // The bracket table has no base odds and so gets no second table.
        if (table.hasBase())
            createOddsTable(database, table, true);
    }
    database.execute("CREATE TABLE C場 (場コード CHAR(2), 場 CHAR(10))");
    // Course codes run from 01 to 10, always with two digits.
    for (int code = 1; code <= 10; ++code)
        database.execute("INSERT INTO C場 VALUES (?, ?)", {twoDigits(code), courseName(twoDigits(code))});

    transaction.commit();
    return database;
}

QList<Race> inventRaces(QDate date, const QStringList& courses, std::optional<int> runners)
{
    // Six rounds of eight days make a cycle of 48. A remainder of 19 gives round 3 and day 4, so
    // "34". Dates 48 days apart within a year share their keys.
    const qint64 day = date.toJulianDay() % 48;
    const QString meetingAndDay = QString::number(day / 8 + 1) + QString::number(day % 8 + 1);
    QList<Race> races;
    for (const QString& course : courses) {
        for (int number = 1; number <= 12; ++number) {
            const QString key = course + date.toString(u"yy") + meetingAndDay + twoDigits(number);
            // The chance stays below 1, so the added part is 0 to 10 and the field 8 to 18. A
            // number given by the caller replaces this for every race, race 11 included.
            const int field = number == 11 ? 18 : 8 + static_cast<int>(chance(key) * 11);
            races.append({key, date, runners.value_or(field)});
        }
    }
    return races;
}

// Each horse has its price for a win, and a combination costs about the product of its horses' prices.
Odds inventOdds(const Race& race, const QString& betType, const QString& combination)
{
    static const QHash<QString, double> scales = {{"単勝", 1},      {"複勝", 0.25},   {"枠連", 0.15},
                                                  {"馬連", 0.5},    {"ワイド", 0.15}, {"馬単", 1},
                                                  {"３連複", 0.15}, {"３連単", 0.9}};
    // A bet type that is not listed gets the scale 1.
    double price = scales.value(betType, 1);
    const int digits = betType == u"枠連" ? 1 : 2;
    for (qsizetype i = 0; i < combination.size(); i += digits)
        price *= 2 * std::pow(25, chance(race.key + combination.mid(i, digits)));

    const auto tenths = [&](const char* moment) {
        // The price is multiplied by 8 to just under 12, which makes it tenths and sets current
        // and base odds apart. A price of 50 with a chance of 0.5 gives 11 + 500 = 511, or 51.1.
        // The 11 keeps odds from falling below 1.1.
        return 11 + static_cast<int>(price * (8 + 4 * chance(moment + race.key + betType + combination)));
    };
    return {tenths("current"), tenths("base")};
}

void addRaces(const QString& path, const QList<Race>& races, const QString& table)
{
    db::Workspace workspace;
    const db::Database database = workspace.open(path);
    db::Transaction transaction(workspace);
    for (const Race& race : races)
        database.execute("INSERT INTO " + db::quotedName(table) +
                             " (レースキー, 年月日, 頭数) VALUES (?, ?, ?)",
                         {race.key, race.date.toString(u"yyyyMMdd"), race.runners});
    transaction.commit();
}

void addOddsTables(const QString& path, const QList<Race>& races, const QStringList& betTypes)
{
    db::Workspace workspace;
    const db::Database database = workspace.open(path);
    db::Transaction transaction(workspace);
    const auto wanted = [&](const Price& price) {
        return betTypes.isEmpty() || betTypes.contains(price.betType);
    };
    for (const OddsTable& table : oddsTables()) {
        // A table is written whole or not at all: naming 単勝 also fills 複勝, which shares its rows.
        if (std::ranges::none_of(table.prices, wanted))
            continue;
        addOdds(database, table, false, races);
        if (table.hasBase())
            addOdds(database, table, true, races);
    }
    transaction.commit();
}

void writeOddsFiles(const QString& dataFolder, const QList<Race>& races)
{
    for (const Race& race : races) {
        QString current = "馬番,オッズ\r\n";
        // Copies the heading line, so both texts start alike.
        QString base = current;
        // The order of finish counts here, so 18 runners give 18 * 17 * 16 = 4896 lines in each
        // file.
        for (const QStringList& horses : horseCombinations(race.runners, 3, true)) {
            const QString combination = horses.join(QString());
            const Odds odds = inventOdds(race, "３連単", combination);
            // Stays in tenths, unlike the tables: 51.1 is written as 511.
            current += combination + u',' + QString::number(odds.current) + "\r\n";
            base += combination + u',' + QString::number(odds.base) + "\r\n";
        }
        const QDir folder(nativePath(dataFolder + "/kodds/" + race.date.toString(u"yyyy/yyyyMMdd")));
        // Creates the day's folder with its parents before the files are written, and does no harm
        // when a later race of that day finds it there.
        folder.mkpath(".");
        replaceFile(folder.filePath(race.key + ".TXT"), cp932::encode(current));
        replaceFile(folder.filePath("OV" + race.key + ".DAT"), cp932::encode(base));
    }
}

} // namespace zq::demo
