/*
 * Runs the start-up as one sequence under the log's trap, which gives false on an error: instance
 * lock, settings, pipe, odds import, helper program and window. The order matters, as later steps
 * use the folder, settings and log that earlier ones set up. A helper program that fails to start
 * only brings a message, and the window is loaded all the same.
 */
#include "common/startup.h"

#include "common/end_request.h"
#include "platform/runtime/text.h"
#include "platform/system/application.h"
#include "platform/system/paths.h"
#include "platform/system/processes.h"

#include <QTimer>

namespace zq {

bool Main(Services& services, const QString& commandLine, const std::function<void()>& loadWindow)
{
    return services.log.trap("Main", false, [&] {
        // Must come before GetIniFile, which builds database paths from the current folder.
        if (containsText(commandLine, u"/DEBUG")) {
            services.DebugMode = true;
            changeCurrentFolder("c:\\Zaqwell");
        }

        MessageBoxes& boxes = services.messageBoxes;
        // The lock is stored in services, so it outlasts this function.
        if (services.instanceLock.emplace(betdeskName).anotherInstanceRuns()) {
            boxes.show(
                {"「" + boxes.programTitle() + "」は、既に起動されています。", Message::Icon::Information});
            return false;
        }
        if (!GetIniFile(services.settings, services.log) || services.settings.Syurui == 0)
            return false;

        services.log.ProgramName(betdeskName);
        services.pipe.PipeOpen();
        services.log.inform("Version " + programVersion() + " 起動しました", "Main");

        // For as long as a message box keeps the window and its own timer from starting.
        QTimer pipeTimer;
        pipeTimer.callOnTimeout([&] { pollEndRequest(services); });
        pipeTimer.start(pipeInterval);

        services.oddsImport.StartUp();
        if (!startProgram("VoRad.exe"))
            boxes.show({"PAT制御プロセス(VoRad.exe)の起動に失敗しました。", Message::Icon::Critical});
        loadWindow();
        return true;
    });
}

} // namespace zq
