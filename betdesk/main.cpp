#include "betdesk/main_window.h"
#include "common/startup.h"
#include "platform/system/application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    zq::prepareApplication(application);
    QApplication::setQuitOnLastWindowClosed(false);

    zq::DialogMessageBoxes boxes(zq::betdeskTitle);
    zq::Services services(boxes);
    std::optional<zq::betdesk::frmZqBetdesk> window;
    const auto loadWindow = [&] {
        QObject::connect(&window.emplace(services), &zq::betdesk::frmZqBetdesk::ended,
                         [] { QApplication::exit(EXIT_SUCCESS); });
    };
    return zq::Main(services, zq::commandLine(), loadWindow) ? QApplication::exec() : EXIT_FAILURE;
}
