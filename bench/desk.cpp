/*
 * Measures the betting window as it lists a box of a whole 18-runner field, trifecta or trio, and
 * as it sends such a list, each beside a leaner way to do the work. Desk writes the sample
 * database and odds into the current folder and drives the real window. The floors work from what
 * Desk leaves there and from its listed bets, so the desk must list its box before they are set
 * up.
 */
#include "bench/benchmark.h"
#include "betdesk/main_window.h"
#include "common/services.h"
#include "demo/betdesk_driver.h"
#include "demo/sample_races.h"
#include "platform/system/files.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <charconv>
#include <cstdio>
#include <sqlite3.h>
#include <unordered_map>

namespace zq::bench {
namespace {

using namespace Qt::StringLiterals;

using betdesk::BetType;

const QDate raceDay(2026, 5, 30);
const char* const databaseFile = "Zq.mdb";
constexpr int rounds = 31; // a run takes a few milliseconds, which one interruption can double

// The window on 東京 11, among three days' worth of races with 18 runners each: 72 in all.
class Desk {
public:
    explicit Desk(BetType type) : m_type(type)
    {
        QList<demo::Race> races;
        // Three days, two courses and 12 races each make the 72. The search below relies on race
        // 11 of course 05 on the middle day being among them, the same race that chooseRace()
        // picks in the window.
        for (const int day : {-1, 0, 1})
            races += demo::inventRaces(raceDay.addDays(day), {"05", "08"}, 18);
        race = *std::ranges::find_if(races, [](const demo::Race& each) {
            return each.date == raceDay && each.key.startsWith("05") && each.key.endsWith("11");
        });
        demo::createBetDatabase(databaseFile);
        demo::addRaces(databaseFile, races);
        // Trio odds go into database tables for all the races, trifecta odds into files below the
        // current folder for the chosen race alone. boxTrifecta() later looks for those files
        // there.
        if (type == BetType::Trio)
            demo::addOddsTables(databaseFile, races, {captionOf(type)});
        else
            demo::writeOddsFiles(QDir::currentPath(), {race});

        GetIniFile(m_services.settings, m_services.log);
        m_services.settings.DBDir = QDir::currentPath() + u'\\';
        m_driver.emplace(m_window.emplace(m_services));
        m_window->ProcView();
        m_driver->chooseRace("東京", 11);
    }

    // Clearing the old list and marking the field stay outside the time; only the press of
    // cmdOK(0) and the painting after it count. Each call clears the list first, so it can be
    // repeated.
    double listBox()
    {
        m_window->ProcView();
        m_driver->press("cmdDelete");
        m_driver->markWholeField(m_type, 100);
        QCoreApplication::processEvents();
        const double time = millisecondsOf([&] { pressAndPaint("cmdOK(0)"); });
        listed = m_driver->listedBets();
        // 18 runners in order give 18 * 17 * 16 = 4896 trifectas; a trio ignores the order, so
        // 4896 / 6 = 816.
        check(listed.size() == (m_type == BetType::Trio ? 816 : 4896), "bets are missing");
        check(listed.filter("||").isEmpty(), "a bet has no odds");
        return time;
    }

    double send()
    {
        // A send must leave the list empty, as checked below, so each one needs a freshly listed
        // box. The time of the listing is dropped.
        listBox();
        const double time = millisecondsOf([&] { pressAndPaint("cmdBet"); });
        check(m_driver->listedBets().isEmpty(), "the send has failed");
        return time;
    }

    QSize listSize() const { return m_driver->control("sprData").size(); }

    demo::Race race;
    QStringList listed;

private:
    void pressAndPaint(const char* button)
    {
        m_driver->press(button);
        QCoreApplication::processEvents();
    }

    BetType m_type;
    NoMessageBoxes m_boxes;
    Services m_services{m_boxes, [] { return raceDay.startOfDay(); }};
    std::optional<betdesk::frmZqBetdesk> m_window;
    std::optional<demo::BetdeskDriver> m_driver;
};

// A table view of the list's size with the list's rows, ready-made.
class PlainTable {
public:
    // desk.listed must already be filled. Each bet becomes a row with one cell for each field
    // between the bars, and the model takes ownership of the cells.
    explicit PlainTable(const Desk& desk)
    {
        for (const QString& bet : desk.listed) {
            QList<QStandardItem*> cells;
            for (const QString& text : bet.split(u'|'))
                cells.append(new QStandardItem(text));
            m_rows.appendRow(cells);
        }
        m_view.verticalHeader()->hide();
        m_view.verticalHeader()->setDefaultSectionSize(m_view.fontMetrics().height() + 2);
        m_view.horizontalHeader()->setDefaultSectionSize(desk.listSize().width() / 9);
        m_view.resize(desk.listSize());
        m_view.show();
    }

    double paintAfter(const std::function<void()>& reading)
    {
        // Taking the model away and painting the empty table is not timed. Setting it again makes
        // the view lay out and paint anew in every round, while the rows are reused.
        m_view.setModel(nullptr);
        QCoreApplication::processEvents();
        return millisecondsOf([&] {
            reading();
            m_view.setModel(&m_rows);
            QCoreApplication::processEvents();
        });
    }

private:
    QStandardItemModel m_rows;
    QTableView m_view;
};

// The engine alone, with one statement at a time.
class Engine {
public:
    Engine() { check(sqlite3_open(databaseFile, &m_file) == SQLITE_OK, "cannot open the database"); }
    ~Engine()
    {
        // SQLite refuses to close a connection that still has a statement, so the statement goes
        // first. Finalizing null does nothing, which covers an engine that never prepared one.
        sqlite3_finalize(m_statement);
        sqlite3_close(m_file);
    }
    Q_DISABLE_COPY_MOVE(Engine)

    void execute(const char* sql)
    {
        succeeds(sqlite3_exec(m_file, sql, nullptr, nullptr, nullptr) == SQLITE_OK);
    }

    void prepare(const QString& sql)
    {
        sqlite3_finalize(m_statement);
        succeeds(sqlite3_prepare_v2(m_file, qUtf8Printable(sql), -1, &m_statement, nullptr) == SQLITE_OK);
    }

    // Gives the number of rows, of which every column has been read.
    int run(const QByteArrayList& values)
    {
        // Parameters count from 1. SQLITE_STATIC makes SQLite keep the pointers without a copy, so
        // the values must outlive the stepping below; a temporary list in the call does.
        for (int i = 0; i < values.size(); ++i)
            sqlite3_bind_text(m_statement, i + 1, values[i].constData(), values[i].size(), SQLITE_STATIC);
        int rows = 0;
        for (; sqlite3_step(m_statement) == SQLITE_ROW; ++rows)
            for (int column = 0; column < sqlite3_column_count(m_statement); ++column)
                sqlite3_column_text(m_statement, column);
        // sqlite3_reset() repeats the error of a failed step, so this check catches what ended the
        // loop early. It also readies the statement for the next values.
        succeeds(sqlite3_reset(m_statement) == SQLITE_OK);
        return rows;
    }

private:
    void succeeds(bool success) const { check(success, sqlite3_errmsg(m_file)); }

    sqlite3* m_file = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

// Each line is read as a combination, one separator and the odds in tenths: 10203,1234 stores 1234
// under 10203. A line that does not start with a number, such as an empty last one, leaves the
// combination at 0 and is skipped.
std::unordered_map<int, int> parseOddsFile(const QString& path)
{
    std::unordered_map<int, int> odds;
    for (const QByteArray& line : readFile(path).split('\n')) {
        int combination = 0;
        const char* comma = std::from_chars(line.begin(), line.end(), combination).ptr;
        if (combination != 0)
            std::from_chars(comma + 1, line.end(), odds[combination]);
    }
    check(odds.size() == 4896, "an odds file is incomplete");
    return odds;
}

// The whole work of a press, done the shortest way: the database opened and the race's key and date found,
// both odds files read into numbers, the 4,896 bets of the box enumerated, each priced from the numbers, and
// a model of them that formats only the cells that are painted, painted in a table of the list's size.
class BareBox {
public:
    struct Bet {
        int combination; // 10203 for 1-2-3
        std::optional<int> odds;
        std::optional<int> baseOdds;
    };

    // Keeps a reference to the bets and formats a cell only when the view asks for it, so the cost
    // of formatting follows the visible cells and not the 4,896 rows. The bets may change only
    // inside reset().
    class Model final : public QAbstractTableModel {
    public:
        explicit Model(const std::vector<Bet>& bets) : m_bets(bets) {}

        int rowCount(const QModelIndex& /*parent*/ = {}) const override { return std::ssize(m_bets); }
        int columnCount(const QModelIndex& /*parent*/ = {}) const override { return 8; }
        QVariant data(const QModelIndex& cell, int role) const override
        {
            if (role != Qt::DisplayRole)
                return {};
            ++painted;
            const Bet& bet = m_bets[cell.row()];
            const auto tenths = [](std::optional<int> odds) {
                return odds ? QString::asprintf("%d.%d", *odds / 10, *odds % 10) : QString();
            };
            switch (cell.column()) {
            case 0:
                return u"東京"_s;
            case 1:
                return u"11"_s;
            case 2:
                return u"３連単"_s;
            case 3:
                // 10203 / 10000 is 1, 10203 / 100 % 100 is 2 and 10203 % 100 is 3, which gives
                // 01-02-03.
                return QString::asprintf("%02d-%02d-%02d", bet.combination / 10000,
                                         bet.combination / 100 % 100, bet.combination % 100);
            case 4:
                return u"100"_s;
            case 5:
                return tenths(bet.odds);
            case 6:
                return tenths(bet.baseOdds);
            default:
                // The return on a stake of 100: odds of 123.4, kept as 1234, give 12340.
                return bet.odds ? QString::number(*bet.odds * 10) : QString();
            }
        }

        void reset(const std::function<void()>& change)
        {
            beginResetModel();
            change();
            endResetModel();
        }

        mutable int painted = 0;

    private:
        const std::vector<Bet>& m_bets;
    };

    BareBox(const Desk& desk, QStringList files) : m_race(desk.race), m_files(std::move(files))
    {
        check(m_files.size() == 2, "the odds files are missing");
        // The directory walk promises no order, so the file whose name starts with OV is moved to
        // the front, where press() takes the base odds from.
        if (!QFileInfo(m_files[0]).fileName().startsWith(u"OV"))
            m_files.swapItemsAt(0, 1); // the base odds first
        m_view.verticalHeader()->hide();
        m_view.verticalHeader()->setDefaultSectionSize(m_view.fontMetrics().height() + 2);
        m_view.horizontalHeader()->setDefaultSectionSize(desk.listSize().width() / 9);
        m_view.resize(desk.listSize());
        m_view.setModel(&m_model);
        m_view.show();
    }

    double press()
    {
        m_model.reset([&] { m_bets.clear(); });
        QCoreApplication::processEvents();
        const double time = millisecondsOf([&] {
            m_model.reset([&] {
                findRace();
                const auto base = parseOddsFile(m_files[0]);
                const auto current = parseOddsFile(m_files[1]);
                const auto find = [](const std::unordered_map<int, int>& odds, int combination) {
                    const auto found = odds.find(combination);
                    return found == odds.end() ? std::nullopt : std::optional(found->second);
                };
                for (int first = 1; first <= 18; ++first)
                    for (int second = 1; second <= 18; ++second)
                        for (int third = 1; third <= 18; ++third)
                            if (first != second && second != third && first != third) {
                                const int combination = first * 10000 + second * 100 + third;
                                m_bets.push_back(
                                    {combination, find(current, combination), find(base, combination)});
                            }
            });
            QCoreApplication::processEvents();
        });
        // The count goes back to 0 for the next round. If it were 0 here, the view would have
        // asked for no cell and the time would leave out the painting.
        check(std::exchange(m_model.painted, 0) > 0, "the floor painted nothing");
        check(m_bets.size() == 4896 &&
                  std::ranges::all_of(m_bets, [](const Bet& bet) { return bet.odds.has_value(); }),
              "the floor has missed bets");
        return time;
    }

private:
    // The queries by which the press finds the race's key and date, and so its odds files.
    void findRace() const
    {
        Engine engine;
        engine.prepare("SELECT * FROM C場 WHERE 場 = ?");
        check(engine.run({"東京"}) == 1, "no course");
        // In LIKE an underscore stands for any one character, so only the first four and last two
        // characters of the key are given; with the date they must single out one race.
        engine.prepare("SELECT レースキー FROM T番組データ WHERE 年月日 = ? AND レースキー LIKE ?");
        check(engine.run({m_race.date.toString(u"yyyyMMdd").toUtf8(),
                          (m_race.key.left(4) + "__" + m_race.key.right(2)).toUtf8()}) == 1,
              "no race key");
        engine.prepare("SELECT 年月日 FROM T番組データ WHERE レースキー = ?");
        check(engine.run({m_race.key.toUtf8()}) == 1, "no race date");
    }

    demo::Race m_race;
    QStringList m_files;
    // Declared before the model, which refers to it; the view comes last and so is destroyed
    // before the model it shows.
    std::vector<Bet> m_bets;
    Model m_model{m_bets};
    QTableView m_view;
};

Medians boxTrifecta()
{
    Desk desk(BetType::Trifecta);
    desk.listBox();
    // Printed before BareBox exists, so that its memory is not in the peak. Standard output is
    // kept for the result line.
    std::fprintf(stderr, "peak memory with 4,896 bets: %.0f MB\n", peakMegabytes());

    QStringList files;
    for (QDirIterator found("kodds", QDir::Files, QDirIterator::Subdirectories); found.hasNext();)
        files.append(found.next());
    BareBox floor(desk, files);
    return compare([&] { return desk.listBox(); }, [&] { return floor.press(); }, rounds);
}

Medians boxTrio()
{
    Desk desk(BetType::Trio);
    desk.listBox();
    PlainTable table(desk);
    const auto queryBothTables = [&] {
        Engine engine;
        for (const char* name : {"Tオッズ３連複", "T基準オッズ３連複"}) {
            engine.prepare(QString("SELECT * FROM %1 WHERE レースキー = ?").arg(name));
            check(engine.run({desk.race.key.toUtf8()}) == 816, "odds are missing");
        }
    };
    return compare([&] { return desk.listBox(); }, [&] { return table.paintAfter(queryBothTables); }, rounds);
}

Medians send()
{
    Desk desk(BetType::Trifecta);
    desk.listBox();
    QList<QByteArrayList> rows;
    // The 8 fields of a listed bet, then 5, the race key and 100, make the 11 values of the INSERT
    // below.
    for (const QString& bet : desk.listed)
        rows.append((bet + "|5|" + desk.race.key + "|100").toUtf8().split('|'));

    const auto insertRows = [&] {
        Engine engine;
        // One transaction around all rows means one commit instead of 4,896.
        engine.execute("BEGIN");
        engine.prepare(
            "INSERT INTO PAT通信tbl (場名, レース, 式別, 馬枠, 購入金額, オッズ, [(基準)], 回収予測金額, "
            "MODE, レースキー, 金額) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const QByteArrayList& row : rows)
            engine.run(row);
        engine.execute("COMMIT");
    };
    return compare([&] { return desk.send(); }, [&] { return millisecondsOf(insertRows); }, rounds);
}

} // namespace
} // namespace zq::bench

int main(int argc, char** argv)
{
    using namespace zq::bench;
    return run(argc, argv,
               {{"desk.box_trifecta", boxTrifecta}, {"desk.box_trio", boxTrio}, {"desk.send", send}});
}
