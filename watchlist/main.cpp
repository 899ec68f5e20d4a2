/*
 * Starts the Qt application, creates the message boxes and the viewer, and hands the viewer and
 * the command line to watchlist::Main.
 */
#include "platform/system/application.h"
#include "platform/system/paths.h"
#include "watchlist/rules/viewer.h"
#include "watchlist/startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    using namespace zq;

    // Comes before QApplication is constructed, so a run that only prints the usage text ends
    // without setting up the GUI.
    if (printedUsage(
            argc, argv,
            "usage: ZqWatchlist [/SKIP] [/RKEY=RACEKEY] [/CHOKUNASI]\n"
            "The favourite-horse viewer, over the analysis database that ZiZareriv.ini beside it names.\n"
            "/SKIP shows the stored list without rebuilding it, /RKEY= keeps to one race, and /CHOKUNASI\n"
            "uses the favourites that need no pre-race data.\n"))
        return EXIT_SUCCESS;
    QApplication application(argc, argv);
    prepareApplication(application);

    DialogMessageBoxes boxes(watchlist::programTitle);
    watchlist::Viewer viewer(boxes, programFolder(), systemClock());
    const auto window = watchlist::Main(viewer, commandLine());
    // With a null window the event loop is not entered, and the process ends with a failure code.
    return window ? QApplication::exec() : EXIT_FAILURE;
}
