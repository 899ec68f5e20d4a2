#pragma once

#include "common/pipe.h"
#include "common/settings.h"
#include "family/error_log.h"
#include "family/odds_import.h"
#include "platform/database/database.h"
#include "platform/system/message_box.h"
#include "platform/system/single_instance.h"

#include <functional>
#include <optional>

namespace zq {

inline constexpr const char* betdeskTitle = "Zq チケットデスク";
inline constexpr const char* betdeskName = "ZqBetdesk";

// The bet manager's process-wide values. main owns them and hands them down.
struct Services {
    explicit Services(MessageBoxes& boxes, Clock time = systemClock());
    Q_DISABLE_COPY_MOVE(Services)

    MessageBoxes& messageBoxes;
    Clock clock;
    OwErrLog log;
    OwOddsImport oddsImport;
    Settings settings; // with ZqMdbPath, DBDir and Syurui
    db::Workspace AccessWorkspace;
    mdlPipeClient pipe;
    QString pipeTail; // the end of what was read, which may be the beginning of "END"
    std::optional<SingleInstanceLock> instanceLock;

    bool DebugMode = false;
    bool EndRequested = false;

    // Ends the process on the spot with a failure status. Where a test's replacement returns, the routine
    // that called it gives its failure value.
    std::function<void()> abortProgram;
};

} // namespace zq
