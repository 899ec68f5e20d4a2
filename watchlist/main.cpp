#include "platform/system/application.h"
#include "platform/system/paths.h"
#include "watchlist/rules/viewer.h"
#include "watchlist/startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    using namespace zq;

    QApplication application(argc, argv);
    prepareApplication(application);

    DialogMessageBoxes boxes(watchlist::programTitle);
    watchlist::Viewer viewer(boxes, programFolder(), systemClock());
    const auto window = watchlist::Main(viewer, commandLine());
    return window ? QApplication::exec() : EXIT_FAILURE;
}
