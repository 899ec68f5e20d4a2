// usage: zq_demo FOLDER [--play]
// Runs the whole suite on a sample home that it makes anew in the folder. With --play, or without a display,
// it plays the road of one bet itself on a virtual screen.

#include "demo/road/play.h"
#include "demo/road/sample_home.h"
#include "demo/road/suite.h"
#include "platform/runtime/error.h"
#include "platform/system/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

#include <cstdio>

namespace zq::demo {
namespace {

// Where a default build of the library looks for the sites, so that a host of one's own can join in.
constexpr int usualPort = 18080;

// The toolkit and the browser engine would leave their caches in the user's own folders.
void moveInto(const QString& home)
{
    if (!QDir(home).removeRecursively())
        fail(home + " cannot be emptied");
    const auto point = [&](const char* variable, const QString& folder) {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(folder));
    };
    if (qEnvironmentVariableIsEmpty("XAUTHORITY"))
        qputenv("XAUTHORITY", QFile::encodeName(QDir::home().filePath(".Xauthority")));
    point("ZQ_HOME", home);
    for (const char* variable : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        point(variable, home + "/user");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        point("XDG_RUNTIME_DIR", home + "/user");
}

void leaveToTheUser()
{
    const Program viewer("./ZqWatchlist", {});
    Betdesk betdesk;
    say("Compose bets and press 投票; the receipt appears here. The bet manager then hides behind its icon.");
    say("Ctrl-C ends everything.");
    while (!eventually([&] { return Supervisor::interrupted() || !betdesk.process().runs(); })) {
    }
    if (!betdesk.end())
        fail("the bet manager did not end in good order");
}

// Gives the line that is to stand last, when all programs have had their say.
QString run(const QDir& folder, bool play)
{
    folder.mkpath(".");
    QLockFile lock(folder.filePath("sample-home.lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock())
        fail("another demo is using " + folder.path());

    const Supervisor supervisor;
    const QDate today = QDate::currentDate();
    moveInto(folder.filePath("sample-home"));
    const PracticeSites sites(play ? 0 : usualPort, makeSampleHome(today));
    say("A sample home for " + dateText(today) + " is in " + homeFolder());
    say("The practice site is at " + sites.url());

    if (!play) {
        leaveToTheUser();
        return "Everything has ended.";
    }
    const VirtualScreen screen;
    qputenv("QT_PLUGIN_PATH", QFile::encodeName(programFolder() + "/plugins"));
    return playTheRoad(sites, today);
}

} // namespace
} // namespace zq::demo

int main(int argc, char** argv)
{
    constexpr const char* usage = "usage: zq_demo FOLDER [--play]\n"
                                  "Runs the whole suite on a sample home that it makes anew in FOLDER. With "
                                  "--play, or without a display,\n"
                                  "it plays the road of one bet itself on a virtual screen.\n";
    const QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.contains("--help")) {
        std::fputs(usage, stdout);
        return EXIT_SUCCESS;
    }
    const bool play = arguments.removeAll("--play") > 0 || (qEnvironmentVariableIsEmpty("DISPLAY") &&
                                                            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
    // An option that is not known is never taken for the folder, which the demo empties.
    if (arguments.size() != 1 || arguments.front().startsWith(u'-')) {
        std::fputs(usage, stderr);
        return 2;
    }
    try {
        zq::demo::say(zq::demo::run(QDir(arguments.front()).absolutePath(), play));
        return EXIT_SUCCESS;
    } catch (...) {
        std::fprintf(stderr, "The demo failed: %s\n", qUtf8Printable(zq::currentError().description()));
        return EXIT_FAILURE;
    }
}
