/*
 * Answers a usage request, or else sets up Qt and the shared services and runs the event loop
 * until the window reports its end.
 */
#include "betdesk/main_window.h"
#include "common/startup.h"
#include "platform/system/application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (zq::printedUsage(
            argc, argv,
            "usage: ZqBetdesk [/DEBUG]\n"
            "The bet manager. Uses Zq.mdb in the current folder and QELTA.INI in the home folder, starts\n"
            "VoRad.exe, and ends when END arrives on its standard input. /DEBUG starts it in c:\\Zaqwell,\n"
            "shown, on the latest day of the programme.\n"))
        return EXIT_SUCCESS;
    QApplication application(argc, argv);
    zq::prepareApplication(application);
    // Closing the window only hides it, and that must not end the event loop.
    QApplication::setQuitOnLastWindowClosed(false);

    zq::DialogMessageBoxes boxes(zq::betdeskTitle);
    zq::Services services(boxes);
    // Declared after the services, so that it is destroyed before them: it keeps a reference to
    // them.
    std::optional<zq::betdesk::frmZqBetdesk> window;
    const auto loadWindow = [&] {
        QObject::connect(&window.emplace(services), &zq::betdesk::frmZqBetdesk::ended,
                         [] { QApplication::exit(EXIT_SUCCESS); });
    };
    return zq::Main(services, zq::commandLine(), loadWindow) ? QApplication::exec() : EXIT_FAILURE;
}
