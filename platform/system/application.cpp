#include "platform/system/application.h"

#include "platform/system/paths.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <malloc.h>
#include <string_view>

namespace zq {

void prepareApplication(QApplication& application)
{
    std::signal(SIGXFSZ, SIG_IGN);

    // One action builds and drops a few megabytes. Fetching them from the system anew each time can take
    // longer than the work itself, above all in a virtual machine.
    constexpr int keptForReuse = 8 << 20;
    mallopt(M_TRIM_THRESHOLD, keptForReuse);
    mallopt(M_MMAP_THRESHOLD, keptForReuse);

    // The toolkit's file dialog remembers its state through QSettings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, homeFolder());

    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* translator = new QTranslator(&application);
    if (translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    // Left to the fallback rules, a desktop that is not Japanese draws kanji in their Chinese shapes.
    QFont font = QApplication::font();
    font.setFamilies({"Noto Sans CJK JP", "IPAPGothic", font.family()});
    QApplication::setFont(font);
}

QString programVersion()
{
    return ZQ_VERSION;
}

QString commandLine()
{
    return QCoreApplication::arguments().mid(1).join(u' ');
}

bool printedUsage(int argc, char** argv, const char* usage)
{
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help") {
            std::fputs(usage, stdout);
            return true;
        }
    return false;
}

} // namespace zq
