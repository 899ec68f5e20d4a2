/*
 * Holds the process-wide values and gives user actions one path for failures: attempt turns
 * whatever the action throws into an Error, logs it and then shows it.
 */
#include "watchlist/rules/viewer.h"

namespace zq::watchlist {

// dbAnalyze is built from log and clock by its own initializer, so both must stay declared before
// it.
Viewer::Viewer(MessageBoxes& messageBoxes, QString folder, const Clock& time)
    : boxes(messageBoxes), programFolder(std::move(folder)), clock(time), log(time)
{
}

bool Viewer::attempt(const QString& procedure, const QString& apology, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (...) {
        // Takes no argument, so it has to be called while the exception is still being handled.
        const Error error = currentError();
        log.Report(error, procedure);
        showFailure(apology, error);
        return false;
    }
}

void Viewer::showFailure(const QString& apology, const Error& error)
{
    boxes.show({.text = apology + "\r\n" + error.description(), .icon = Message::Icon::Warning});
}

} // namespace zq::watchlist
