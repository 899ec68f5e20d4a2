#pragma once

#include "platform/database/errors.h"
#include "platform/database/record_set.h"
#include "platform/runtime/dates.h"

#include <chrono>
#include <memory>
#include <vector>

// Database files that other programs use at the same time. Statements are in the dialect of docs/data.md;
// every failure is an Error with a number from errors.h.
namespace zq::db {

class Connection;
struct Session;

// The values of a statement's "?" marks, in their order.
using Parameters = std::vector<Value>;

// All rows at once, or each as a record set moves onto it (see Database::openForwardOnly).
enum class Reading { Whole, Forward };

// A handle of an open file, which closes when its last handle and record set have gone.
//
// A default-made database is "none": it tests false, and any use of it fails with error 91.
class Database {
public:
    Database() = default;

    explicit operator bool() const { return m_connection != nullptr; }

    // Both take one SELECT statement or the name of a table. All rows are read at once, except that an
    // updatable table opened by name is read when first looked at, so that appending to it reads nothing.
    RecordSet openReadOnly(const QString& source, const Parameters& parameters = {}) const;
    RecordSet openUpdatable(const QString& source, const Parameters& parameters = {}) const;
    // Read-only, and each row is read as the record set moves onto it, so that a query of millions of rows
    // costs the memory of one. Until it reaches its end or goes, it holds the file's read lock; it cannot
    // count its rows or go back to one (error 5).
    RecordSet openForwardOnly(const QString& source, const Parameters& parameters = {}) const;

    // One INSERT, UPDATE, DELETE or CREATE TABLE, done whole or not at all. Gives the number of rows changed.
    int execute(const QString& statement, const Parameters& parameters = {}) const;

private:
    friend class Transaction;
    friend class Workspace;
    friend class Savepoint;
    explicit Database(std::shared_ptr<Connection> connection) : m_connection(std::move(connection)) {}
    const std::shared_ptr<Connection>& connection() const;

    std::shared_ptr<Connection> m_connection;
};

inline constexpr std::chrono::milliseconds usualReadPatience = std::chrono::seconds(2);

// Opens databases and is the scope of their transactions. Paths are as the family's settings spell them.
class Workspace {
public:
    // How long a read waits for another program's lock; a write waits two seconds. The clock gives the
    // statements' Date() and Now().
    explicit Workspace(std::chrono::milliseconds readPatience = usualReadPatience,
                       Clock clock = systemClock());

    // Reads the file's catalogue and hardly waits for a lock: retrying is up to the caller. Fails with error
    // 3024 (no file), 3044 (no folder), 3045 or 3050 (held by another program) or 3343 (unrecognised).
    Database open(const QString& path);
    // Fails with error 3204 rather than touch a file that exists.
    Database create(const QString& path);

private:
    friend class Transaction;

    std::shared_ptr<Session> m_session;
};

// Covers all that is written through the workspace while it lives, also through a database opened after it
// began. It writes one file: writing or locking a second fails with error 3246 and changes nothing, so that a
// commit is all or nothing. A file is locked from the first write on. Leaving the scope undoes what was not
// committed.
class Transaction {
public:
    // Transactions do not nest: a second one fails with error 5.
    explicit Transaction(Workspace& workspace);
    ~Transaction();
    Q_DISABLE_COPY_MOVE(Transaction)

    // Takes the lock ahead of the first write, so that no read of the file can fail on another program's.
    void lock(const Database& database);
    // When it fails, everything has been undone.
    void commit();

private:
    std::shared_ptr<Session> m_session; // empty once the transaction is over
};

} // namespace zq::db
