#include "bench/benchmark.h"
#include "betdesk/main_window.h"
#include "common/services.h"
#include "demo/betdesk_driver.h"
#include "demo/sample_races.h"
#include "platform/system/files.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <charconv>
#include <cstdio>
#include <sqlite3.h>
#include <unordered_map>

namespace zq::bench {
namespace {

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
        for (const int day : {-1, 0, 1})
            races += demo::inventRaces(raceDay.addDays(day), {"05", "08"}, 18);
        race = *std::ranges::find_if(races, [](const demo::Race& each) {
            return each.date == raceDay && each.key.startsWith("05") && each.key.endsWith("11");
        });
        demo::createBetDatabase(databaseFile);
        demo::addRaces(databaseFile, races);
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

    double listBox()
    {
        m_window->ProcView();
        m_driver->press("cmdDelete");
        m_driver->markWholeField(m_type, 100);
        QCoreApplication::processEvents();
        const double time = millisecondsOf([&] { pressAndPaint("cmdOK(0)"); });
        listed = m_driver->listedBets();
        check(listed.size() == (m_type == BetType::Trio ? 816 : 4896), "bets are missing");
        check(listed.filter("||").isEmpty(), "a bet has no odds");
        return time;
    }

    double send()
    {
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
        for (int i = 0; i < values.size(); ++i)
            sqlite3_bind_text(m_statement, i + 1, values[i].constData(), values[i].size(), SQLITE_STATIC);
        int rows = 0;
        for (; sqlite3_step(m_statement) == SQLITE_ROW; ++rows)
            for (int column = 0; column < sqlite3_column_count(m_statement); ++column)
                sqlite3_column_text(m_statement, column);
        succeeds(sqlite3_reset(m_statement) == SQLITE_OK);
        return rows;
    }

private:
    void succeeds(bool success) const { check(success, sqlite3_errmsg(m_file)); }

    sqlite3* m_file = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

void parseOddsFile(const QString& path)
{
    std::unordered_map<int, int> odds;
    for (const QByteArray& line : readFile(path).split('\n')) {
        int combination = 0;
        const char* comma = std::from_chars(line.begin(), line.end(), combination).ptr;
        if (combination != 0)
            std::from_chars(comma + 1, line.end(), odds[combination]);
    }
    check(odds.size() == 4896, "an odds file is incomplete");
}

Medians boxTrifecta()
{
    Desk desk(BetType::Trifecta);
    desk.listBox();
    std::fprintf(stderr, "peak memory with 4,896 bets: %.0f MB\n", peakMegabytes());

    QStringList files;
    for (QDirIterator found("kodds", QDir::Files, QDirIterator::Subdirectories); found.hasNext();)
        files.append(found.next());
    check(files.size() == 2, "the odds files are missing");
    PlainTable table(desk);
    return compare([&] { return desk.listBox(); },
                   [&] { return table.paintAfter([&] { std::ranges::for_each(files, parseOddsFile); }); },
                   rounds);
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
    for (const QString& bet : desk.listed)
        rows.append((bet + "|5|" + desk.race.key + "|100").toUtf8().split('|'));

    const auto insertRows = [&] {
        Engine engine;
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
