#include "platform/database/engine/connection.h"

#include "platform/database/engine/functions.h"
#include "platform/database/engine/storage.h"

#include <QFile>

#include <array>
#include <sqlite3.h>

namespace zq::db {
namespace {

struct Condition {
    int code;
    int number;
    const char* description;
};

// An extended code stands before the general one that it refines.
constexpr Condition conditions[] = {
    {SQLITE_BUSY_RECOVERY, errors::DatabaseInUse, "データベースは他のプログラムが使用中です。"},
    {SQLITE_PROTOCOL, errors::DatabaseInUse, "データベースは他のプログラムが使用中です。"},
    {SQLITE_LOCKED, errors::DatabaseInUse, "データベースは使用中です。"},
    {SQLITE_BUSY, errors::DatabaseLocked, "データベースは他のプログラムにロックされています。"},
    {SQLITE_NOTADB, errors::UnrecognisedDatabase, "データベースの形式を認識できません。"},
    {SQLITE_CORRUPT, errors::UnrecognisedDatabase, "データベースが壊れています。"},
    {SQLITE_CANTOPEN, errors::DatabaseAccessDenied, "データベースのファイルを開けません。"},
    {SQLITE_PERM, errors::DatabaseAccessDenied, "データベースのファイルを開けません。"},
    {SQLITE_READONLY, errors::ReadOnly, "データベースに書き込めません。"},
    {SQLITE_FULL, errors::DiskFull, "ディスクの空きが足りません。"},
    {SQLITE_IOERR, errors::DiskFailure, "ディスクの読み書きに失敗しました。"},
    {SQLITE_NOMEM, errors::OutOfMemory, "メモリが足りません。"},
    {SQLITE_CONSTRAINT_PRIMARYKEY, errors::DuplicateRow, "同じキーの行が既にあります。"},
    {SQLITE_CONSTRAINT_UNIQUE, errors::DuplicateRow, "同じキーの行が既にあります。"},
    {SQLITE_CONSTRAINT_NOTNULL, errors::ValueRequired, "必須のフィールドに値がありません。"},
    {SQLITE_CONSTRAINT, errors::RuleViolated, "テーブルの規則に反しています。"},
};

// Read through the engine's own descriptor: closing a second one would drop this process's locks on the file.
bool isAccessFile(sqlite3* handle)
{
    sqlite3_file* file = nullptr;
    sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, static_cast<void*>(&file));
    std::array<char, 15> mark{};
    if (!file || !file->pMethods || file->pMethods->xRead(file, mark.data(), mark.size(), 4) != SQLITE_OK)
        return false;
    const std::string_view format(mark.data(), mark.size());
    return format == "Standard Jet DB" || format == "Standard ACE DB";
}

} // namespace

Statement::Statement(Connection& connection, const std::string& sql)
    : m_connection(&connection), m_handle(nullptr, sqlite3_finalize)
{
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(connection.handle(), sql.c_str(), -1, &prepared, nullptr) != SQLITE_OK)
        throw connection.failure();
    m_handle.reset(prepared);
}

void Statement::bind(int mark, const Value& value)
{
    bind(mark, value, false);
}

void Statement::bindBorrowed(int mark, const Value& value)
{
    bind(mark, value, true);
}

void Statement::bind(int mark, const Value& value, bool borrowed)
{
    const auto bindAs = [&](const Value& stored, sqlite3_destructor_type lifetime) {
        switch (stored.type()) {
        case Value::Type::Whole:
            return sqlite3_bind_int64(handle(), mark, stored.toInt64());
        case Value::Type::Double:
            return sqlite3_bind_double(handle(), mark, stored.toDouble());
        case Value::Type::Text:
            return sqlite3_bind_text64(handle(), mark, stored.utf8().data(), stored.utf8().size(), lifetime,
                                       SQLITE_UTF8);
        default:
            return sqlite3_bind_null(handle(), mark);
        }
    };
    const bool isText = value.type() == Value::Type::Text;
    const int bound = isText ? bindAs(value, borrowed ? SQLITE_STATIC : SQLITE_TRANSIENT)
                             : bindAs(toStored(value), SQLITE_TRANSIENT);
    if (bound != SQLITE_OK)
        throw m_connection->failure();
}

void Statement::bind(const Parameters& parameters)
{
    for (int i = 0; i < std::ssize(parameters); ++i)
        bind(i + 1, parameters[i]);
}

bool Statement::step()
{
    if (sqlite3_step(handle()) == SQLITE_ROW)
        return true;
    if (sqlite3_reset(handle()) != SQLITE_OK)
        throw m_connection->failure();
    return false;
}

Value Statement::column(int index) const
{
    return storedValue(sqlite3_column_value(handle(), index));
}

Connection::Connection(const QString& nativePath, std::shared_ptr<Session> session)
    : m_path(nativePath), m_session(std::move(session)), m_handle(nullptr, sqlite3_close_v2)
{
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(QFile::encodeName(nativePath), &opened,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_handle.reset(opened);
    if (result != SQLITE_OK || !addDialectFunctions(opened, m_functionFailure))
        throw failure();
}

void Connection::requireOwnFormat() const
{
    if (isAccessFile(handle()))
        throw Error(errors::UnrecognisedDatabase,
                    "Access 形式のファイルのため認識できません。SQLite 形式のファイルが必要です。(" + m_path +
                        ")");
}

void Connection::probe()
{
    requireOwnFormat();
    // Long enough to get past another program's ordinary commit.
    waitUpTo(std::chrono::milliseconds(10));
    m_catalogue.refresh();
}

bool Connection::hasMoved() const
{
    int moved = 0;
    sqlite3_file_control(handle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    return moved != 0;
}

void Connection::waitUpTo(std::chrono::milliseconds patience)
{
    sqlite3_busy_timeout(handle(), static_cast<int>(patience.count()));
}

void Connection::run(const std::string& sql)
{
    if (sqlite3_exec(handle(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw failure();
}

int Connection::write(Statement& statement)
{
    waitUpTo(writePatience);
    if (m_session->inTransaction)
        joinTransaction();
    // The engine's count is that of the last statement that could change rows, which need not be this one.
    const sqlite3_int64 changedBefore = sqlite3_total_changes64(handle());
    statement.step();
    return sqlite3_total_changes64(handle()) == changedBefore ? 0 : sqlite3_changes(handle());
}

void Connection::commit()
{
    requireLiveTransaction();
    waitUpTo(writePatience);
    run("COMMIT");
    leaveTransaction();
}

void Connection::rollBack() noexcept
{
    if (engineHasTransaction())
        sqlite3_exec(handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    leaveTransaction();
    m_catalogue.forget();
}

void Connection::abandonTransaction() noexcept
{
    const Error cause = failure();
    m_abandoned =
        Error(cause.number(), "書き込みの一部を取り消せなかったため、トランザクション全体を取り消しました。" +
                                  cause.description());
    if (engineHasTransaction())
        sqlite3_exec(handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    // What the engine could not undo may still stand in its cache, and would be written with the next change.
    sqlite3_db_release_memory(handle());
}

Error Connection::failure()
{
    if (m_functionFailure)
        return *std::exchange(m_functionFailure, std::nullopt);

    const int code = sqlite3_extended_errcode(handle());
    const QString detail = " " + QString(sqlite3_errmsg(handle())) + " (" + m_path + ")";
    if (detail.startsWith(u" parser stack overflow") || detail.startsWith(u" Expression tree is too large"))
        return {errors::QueryTooComplex, "SQL が複雑すぎます。" + detail};
    for (const Condition& condition : conditions)
        if (condition.code == code || condition.code == (code & 0xFF))
            return {condition.number, condition.description + detail};
    return {errors::DatabaseFailure, "データベースの操作に失敗しました。" + detail};
}

bool Connection::engineHasTransaction() const
{
    return sqlite3_get_autocommit(handle()) == 0;
}

void Connection::joinTransaction()
{
    if (!m_joined) {
        // The files would be committed one after the other, and a failure between them would keep half.
        if (!m_session->written.empty())
            throw Error(errors::NotInTransaction,
                        "一つのトランザクションで書き込めるデータベースは一つです。(" + m_path + ")");
        run("BEGIN IMMEDIATE");
        m_session->written.push_back(shared_from_this());
        m_joined = true;
        // Changed pages stay in the cache, and in the usual 2 MB they would crowd out all that is read. Only
        // a transaction larger than this goes on into the file, still under the journal that can undo it
        // whole: held in memory instead, a build of millions of rows would need gigabytes, and take longer.
        run("PRAGMA cache_size = -262144");
    }
    requireLiveTransaction();
}

// The large cache is not kept: the engine sorts more slowly in it.
void Connection::leaveTransaction() noexcept
{
    m_joined = false;
    m_abandoned.reset();
    sqlite3_exec(handle(), "PRAGMA cache_size = -2000", nullptr, nullptr, nullptr);
}

// After some failures, a full disk for one, the engine rolls back by itself. The rows that follow would then
// each be committed on their own.
void Connection::requireLiveTransaction() const
{
    if (m_abandoned)
        throw *m_abandoned;
    if (!engineHasTransaction())
        throw Error(errors::NoTransaction, "先のエラーのため、トランザクションは取り消されています。");
}

} // namespace zq::db
