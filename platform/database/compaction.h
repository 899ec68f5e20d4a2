#pragma once

#include <QString>

namespace zq::db {

// Rebuilds a database in the work file, which must not exist, and puts that in its place in one atomic step
// once it has passed the integrity check. On any failure the database stays as it was and the work file is
// removed; error 3356 says that another program holds a lock. The paths are native ones.
void compact(const QString& path, const QString& workPath);

} // namespace zq::db
