/*
 * Hands the bet manager's rows over in two steps. take reads the new rows, marks the bets with
 * MODE 50 and deletes the rest, all in one transaction; markPlaced later deletes the marked rows.
 * The two are linked by m_takenRows, which each take starts afresh, so markPlaced must come before
 * the next take.
 */
#include "demo/vorad/command_table.h"

#include <sqlite3.h>

#include <stdexcept>

namespace vorad {
namespace {

constexpr int lockPatienceMs = 60'000;

// The bet manager writes MODE 5 for a bet and 99 when it ends. 50, for a bet that was taken, is ours.
constexpr int betMode = 5;
constexpr int endMode = 99;

// The site lists its meetings by weekday, which only the programme can tell.
const std::string newRows = R"(
    SELECT request.rowid, MODE, substr(レースキー, 1, 2),
           strftime('%w', substr(年月日, 1, 4) || '-' || substr(年月日, 5, 2) || '-' || substr(年月日, 7, 2)),
           レース, 式別, 馬枠, 金額
    FROM PAT通信tbl AS request LEFT JOIN T番組データ USING (レースキー)
    WHERE MODE <> 50 GROUP BY request.rowid ORDER BY request.rowid)";

// The numbers are the column positions in newRows, so the two must change together.
Bet betIn(sqlite3_stmt* row)
{
    const auto text = [row](int column) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        return std::string(value ? value : "");
    };
    // A race that is not in the programme gets no weekday, rather than Sunday's race of that number.
    return {.course = text(2),
            .weekday = text(3).empty() ? -1 : sqlite3_column_int(row, 3),
            .race = sqlite3_column_int(row, 4),
            .type = text(5),
            .combination = text(6),
            .yen = sqlite3_column_int(row, 7)};
}

} // namespace

CommandTable::CommandTable(const std::string& path) : m_database(nullptr, sqlite3_close)
{
    sqlite3* database = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite can hand out a connection even when opening fails, so it gets its owner before the
    // result is checked.
    m_database.reset(database);
    if (result != SQLITE_OK)
        throw std::runtime_error(path + ": " + sqlite3_errstr(result));
    sqlite3_busy_timeout(database, lockPatienceMs);
}

CommandTable::Requests CommandTable::take()
{
    Requests requests;
    m_takenRows.clear();
    // Takes the write lock before reading, so no row can arrive between the SELECT and the
    // statements that mark and delete.
    run("BEGIN IMMEDIATE");
    run(newRows, [&](sqlite3_stmt* row) {
        const int mode = sqlite3_column_int(row, 1);
        requests.end |= mode == endMode;
        if (mode == betMode) {
            m_takenRows += (m_takenRows.empty() ? "" : ",") + std::to_string(sqlite3_column_int64(row, 0));
            requests.bets.push_back(betIn(row));
        }
    });
    // Must come before the DELETE, which would otherwise remove the bets as well.
    run("UPDATE PAT通信tbl SET MODE = 50 WHERE MODE = 5");
    run("DELETE FROM PAT通信tbl WHERE MODE <> 50");
    run("COMMIT");
    return requests;
}

void CommandTable::markPlaced()
{
    // The list reads like "4,7". It covers the whole last take, including bets that the caller has
    // since left out.
    run("DELETE FROM PAT通信tbl WHERE rowid IN (" + m_takenRows + ")");
}

void CommandTable::run(const std::string& statement, const std::function<void(sqlite3_stmt*)>& eachRow)
{
    sqlite3_stmt* prepared = nullptr;
    int result = sqlite3_prepare_v2(m_database.get(), statement.c_str(), -1, &prepared, nullptr);
    // Finalizes on every way out, also when eachRow throws; after a failed prepare the pointer is
    // null, which SQLite ignores.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(prepared, sqlite3_finalize);
    if (result == SQLITE_OK)
        while ((result = sqlite3_step(prepared)) == SQLITE_ROW)
            eachRow(prepared);
    if (result != SQLITE_DONE)
        throw std::runtime_error(std::string("PAT通信tbl: ") + sqlite3_errmsg(m_database.get()));
}

} // namespace vorad
