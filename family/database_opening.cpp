/*
 * Opens a database, creating a missing one on request and pausing between attempts at errors that
 * the caller lists.
 */
#include "family/database_opening.h"

#include <algorithm>
#include <thread>

namespace zq {

db::Database DBOpc(db::Workspace& workspace, OwErrLog& log, const QString& path)
{
    return log.trap("DBOpc", db::Database(), [&] { return workspace.create(path); });
}

db::Database openWithRetries(db::Workspace& workspace, OwErrLog& log, const QString& path,
                             IfMissing ifMissing, const OpenRetries& retries)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return workspace.open(path);
        } catch (const Error& error) {
            if (error.number() == errors::DatabaseNotFound && ifMissing == IfMissing::Create) {
                if (db::Database created = DBOpc(workspace, log, path))
                    return created;
            }
            // With 3 attempts there are at most two pauses. The rethrown error is the one from
            // open, even when a creation has failed since.
            if (attempt >= retries.attempts || std::ranges::count(retries.errors, error.number()) == 0)
                throw;
        }
        std::this_thread::sleep_for(retries.pause);
    }
}

} // namespace zq
