#include "platform/database/savepoint.h"

#include "platform/database/engine/connection.h"

#include <sqlite3.h>

namespace zq::db {

Savepoint::Savepoint(const Database& database) : m_connection(database.connection().get())
{
    // On its own the engine would begin a transaction of its own, which the workspace knows nothing of.
    if (!m_connection->inWorkspaceTransaction())
        throw Error(errors::NoTransaction, "トランザクションが始まっていません。");
    m_connection->waitUpTo(writePatience);
    m_connection->joinTransaction();
    m_connection->run("SAVEPOINT part");
}

Savepoint::~Savepoint()
{
    // After a failure that ended the whole transaction there is nothing left to undo.
    if (!m_connection || sqlite3_get_autocommit(m_connection->handle()) != 0)
        return;
    // A destructor cannot throw, and a commit after a failed undo would keep what was to be undone.
    if (sqlite3_exec(m_connection->handle(), "ROLLBACK TO part; RELEASE part", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        m_connection->abandonTransaction();
}

void Savepoint::keep()
{
    m_connection->run("RELEASE part");
    m_connection = nullptr;
}

} // namespace zq::db
