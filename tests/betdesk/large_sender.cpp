// The bet manager with a user who lists a ３連単 box of 18 and then, for each line on standard input, sends
// it and recalls it. It writes a line whenever it is ready to send. With an argument, a write beyond that
// file size kills it on the spot.

#include "betdesk/main_window.h"
#include "common/services.h"
#include "demo/betdesk_driver.h"
#include "platform/system/application.h"

#include <QApplication>

#include <csignal>
#include <iostream>
#include <string_view>
#include <sys/resource.h>

int main(int argc, char** argv)
try {
    if (argc > 1 && std::string_view(argv[1]) == "--help") {
        std::cout << "usage: betdesk_large_sender [FILE_SIZE]\n"
                     "Sends a ３連単 box of 18 for each line on standard input; a write beyond FILE_SIZE "
                     "kills it.\n";
        return EXIT_SUCCESS;
    }
    QApplication application(argc, argv);
    zq::prepareApplication(application);
    zq::DialogMessageBoxes boxes(zq::betdeskTitle);
    zq::Services services(boxes, [] { return QDateTime({2026, 5, 30}, {10, 0}); });
    GetIniFile(services.settings, services.log);
    zq::betdesk::frmZqBetdesk window(services);

    const zq::demo::BetdeskDriver desk(window);
    window.ProcView();
    desk.chooseRace("東京", 11);
    desk.markWholeField(zq::betdesk::BetType::Trifecta, 100);
    desk.press("cmdOK(0)");

    if (argc > 1) {
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
        const rlimit limit{std::stoul(argv[1]), std::stoul(argv[1])};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    for (std::string line; std::cout << "ready\n" && std::getline(std::cin, line);) {
        desk.press("cmdBet");
        window.ProcView();
        desk.press("cmdRireki");
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
