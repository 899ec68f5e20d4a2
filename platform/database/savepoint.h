#pragma once

#include "platform/database/database.h"

namespace zq::db {

// A part of the workspace's transaction that can be undone alone: leaving the scope undoes what was written
// to the database since it began, unless it was kept, and the rest of the transaction stays. Record sets
// that read forward from the file must be gone before it is undone. When the engine cannot undo it, the whole
// transaction is undone instead, and its further writes and its commit fail with the engine's reason.
class Savepoint {
public:
    // Fails with error 3034 outside a transaction.
    explicit Savepoint(const Database& database);
    ~Savepoint();
    Q_DISABLE_COPY_MOVE(Savepoint)

    void keep();

private:
    Connection* m_connection; // null once kept or undone
};

} // namespace zq::db
