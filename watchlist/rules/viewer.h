#pragma once

#include "family/error_log.h"
#include "platform/system/message_box.h"
#include "watchlist/rules/analysis_database.h"
#include "watchlist/rules/analysis_ini.h"
#include "watchlist/rules/colour_rules.h"
#include "watchlist/rules/switches.h"

namespace zq::watchlist {

inline const QString programTitle = QStringLiteral("当日注目馬");

// The process-wide values. main owns them, Main fills them, and the windows borrow them.
struct Viewer {
    Viewer(MessageBoxes& messageBoxes, QString folder, const Clock& time);
    Q_DISABLE_COPY_MOVE(Viewer)

    // Runs something that the user asked for. A failure is logged, shown after the apology, and gives false.
    bool attempt(const QString& procedure, const QString& apology, const std::function<void()>& action);
    void showFailure(const QString& apology, const Error& error);

    MessageBoxes& boxes;
    QString programFolder;
    Clock clock;
    OwErrLog log;
    Switches switches;
    AnalysisIni analysis;
    AnalysisDatabase dbAnalyze{log, clock};
    ColorSettings colours;
    bool blnToday = true; // until a date is picked in the calendar; from then on the past tables are searched
};

} // namespace zq::watchlist
