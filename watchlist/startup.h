#pragma once

#include "family/error_log.h"
#include "watchlist/widgets/main_window.h"

#include <memory>

namespace zq::watchlist {

// Gives the log its file and limit from QELTA.INI. A failure is reported and gives false.
bool GetIniFile(OwErrLog& log);

// Everything up to the shown list. Without a window the start has failed, and the log or the user was told.
std::unique_ptr<frmZqWatchlist> Main(Viewer& viewer, const QString& commandLine);

} // namespace zq::watchlist
