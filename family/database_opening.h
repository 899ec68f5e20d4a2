#pragma once

#include "family/error_log.h"
#include "platform/database/database.h"

#include <chrono>
#include <vector>

// What the two programs' ways of opening a database have in common.
namespace zq {

// Creates an empty database. A failure is reported and gives none.
db::Database DBOpc(db::Workspace& workspace, OwErrLog& log, const QString& path);

enum class IfMissing { Create, Fail };

struct OpenRetries {
    std::vector<int> errors; // the numbers that are worth another attempt
    int attempts = 1;
    std::chrono::milliseconds pause{0};
};

// The heart of each program's DBOpn. Fails with the error of the last attempt, which is the caller's to
// report; after a failed creation that is the missing file.
db::Database openWithRetries(db::Workspace& workspace, OwErrLog& log, const QString& path,
                             IfMissing ifMissing, const OpenRetries& retries);

} // namespace zq
