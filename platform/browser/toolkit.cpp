#include "platform/browser/toolkit.h"

#include "platform/runtime/error.h"

#include <QApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QOpenGLContext>

#include <clocale>
#include <cstdlib>
#include <string>

namespace zq {
namespace {

bool madeHere = false;
bool ended = false;
void (*endOurPages)() = nullptr;

void endAll()
{
    if (ended || !madeHere || !QCoreApplication::instance())
        return;
    if (endOurPages)
        endOurPages();
    delete QCoreApplication::instance();
    ended = true;
}

} // namespace

void ensureToolkit()
{
    if (ended)
        throw Error(errors::InvalidCall, "The library has ended with the process");
    if (QCoreApplication* application = QCoreApplication::instance()) {
        if (!qobject_cast<QApplication*>(application))
            throw Error(errors::InvalidCall, "A host that uses Qt must make a QApplication");
        return;
    }

    static char name[] = "Zq";
    static char option[] = "-platform";
    static char offscreen[] = "offscreen";
    const bool noDisplay = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
                           qEnvironmentVariableIsEmpty("DISPLAY") &&
                           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    static char* arguments[] = {name, noDisplay ? option : nullptr, offscreen, nullptr};
    static int count = noDisplay ? 3 : 1;

    // The toolkit adopts the user's locale, which would change how the host reads and writes numbers.
    const std::string hostLocale = std::setlocale(LC_ALL, nullptr);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    QLoggingCategory::setFilterRules("qt.webenginecontext.info=false");
    // The engine writes its error pages in this language, and goes by it to guess the encoding of a file.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // It stays until the process ends (see endAtExit): the engine cannot be started a second time.
    new QApplication(count, arguments);
    madeHere = true;
    // The application object's end needs the storage of each thread's current context. Made later, as it was
    // when a host let go of the facade and kept the browser control to its exit handler, exit() destroyed it
    // before the end ran, and the end crashed.
    (void)QOpenGLContext::currentContext();
    QApplication::setQuitOnLastWindowClosed(false);
    std::setlocale(LC_ALL, hostLocale.c_str());
}

void endAtExit(void (*endPages)())
{
    if (ended)
        return;
    endOurPages = endPages;
    std::atexit(endAll);
}

bool toolkitEnded()
{
    return ended;
}

} // namespace zq
