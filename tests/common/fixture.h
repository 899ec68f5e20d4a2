/*
 * Gives the tests a temporary home, recorded message boxes and a fixed clock; WithDatabase adds
 * loaded settings and a filled database on top. Ending the program is replaced by setting aborted,
 * so a test can go on and check what was left behind.
 */
#pragma once

#include "common/services.h"
#include "demo/sample_races.h"
#include "tests/support/sqlite.h"
#include "tests/support/support.h"

namespace zq::test {

struct WithServices : testing::Test {
    // Each line of the log as "procedure|kind|number".
    QStringList reports() const
    {
        QStringList lines = home.logLines();
        for (QString& line : lines)
            line = line.section(u'|', 0, 2);
        return lines;
    }

    TemporaryHome home;
    RecordedMessageBoxes boxes{betdeskTitle};
    const QDate today{2026, 5, 3};
    // boxes and today are declared first because services is built from the one and its clock
    // reads the other.
    Services services{boxes, [this] { return QDateTime(today, QTime(9, 8, 7)); }};
};

// A started bet manager, whose Zq.mdb has today's races.
struct WithDatabase : WithServices {
    WithDatabase()
    {
        GetIniFile(services.settings, services.log);
        services.abortProgram = [this] { aborted = true; };
        demo::createBetDatabase(path);
        demo::addRaces(path, races);
    }

    const QString path = home.path("Zq.mdb");
    const QList<demo::Race> races = demo::inventRaces(today);
    const demo::Race feature = races[10]; // 東京, race 11
    bool aborted = false;
};

} // namespace zq::test
