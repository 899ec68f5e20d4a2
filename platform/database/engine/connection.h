#pragma once

#include "platform/database/database.h"
#include "platform/database/engine/catalogue.h"
#include "platform/runtime/dates.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace zq::db {

inline constexpr std::chrono::milliseconds writePatience = std::chrono::seconds(2);

// What a workspace, its connections and its transaction share.
struct Session {
    std::chrono::milliseconds readPatience{0};
    Clock clock;
    std::vector<std::weak_ptr<Connection>> connections;
    bool inTransaction = false;
    std::vector<std::shared_ptr<Connection>> written; // kept open until the transaction is over
};

class Statement {
public:
    Statement(Connection& connection, const std::string& sql);

    sqlite3_stmt* handle() const { return m_handle.get(); }

    // Marks count from 1. The engine keeps a copy of a text.
    void bind(int mark, const Value& value);
    // The same without the copy, for a value that outlives every run of the statement.
    void bindBorrowed(int mark, const Value& value);
    void bind(const Parameters& parameters);
    // True while it gives a row. At its end, and after a failure, it is ready to run again.
    bool step();
    Value column(int index) const;

private:
    void bind(int mark, const Value& value, bool borrowed);

    Connection* m_connection;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> m_handle;
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // The file must exist; nothing of it is read yet.
    Connection(const QString& nativePath, std::shared_ptr<Session> session);
    Q_DISABLE_COPY_MOVE(Connection)

    sqlite3* handle() const { return m_handle.get(); }
    const QString& path() const { return m_path; }
    Catalogue& catalogue() { return m_catalogue; }
    const Clock& clock() const { return m_session->clock; }

    // Turns an Access file away before the engine can touch it.
    void requireOwnFormat() const;
    // Finds out whether the file is a database that can be read now.
    void probe();
    // Whether the file has been deleted or replaced since it was opened.
    bool hasMoved() const;

    // Sets how long the calls that follow wait for another program's lock.
    void waitUpTo(std::chrono::milliseconds patience);
    void waitAsReader() { waitUpTo(m_session->readPatience); }

    void run(const std::string& sql);
    // Runs a statement that writes, within the workspace's transaction if there is one. Gives the rows
    // changed.
    int write(Statement& statement);
    void joinTransaction();
    bool inWorkspaceTransaction() const { return m_session->inTransaction; }
    void commit();
    void rollBack() noexcept;
    // Undoes the whole transaction at once, after a part of it could not be undone alone. Every write that
    // follows, and the commit, then fail with the engine's reason.
    void abandonTransaction() noexcept;

    // The engine's last failure on this connection.
    Error failure();

private:
    bool engineHasTransaction() const;
    void leaveTransaction() noexcept;
    void requireLiveTransaction() const;

    QString m_path;
    std::shared_ptr<Session> m_session;
    std::optional<Error> m_functionFailure;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_handle;
    Catalogue m_catalogue{*this};
    bool m_joined = false;
    std::optional<Error> m_abandoned; // why the transaction was undone before its end
};

} // namespace zq::db
