/*
 * Checks the built library from outside, by starting host programs that load it. The fixture's run
 * confines a program to the test's home, requires a normal exit with code 0, returns the lines it
 * printed and keeps its error output in complaints. Tests then compare those lines with what the
 * practice betting site received, with the registry entries and files left in the home, or with
 * the type library and the public header.
 */
#include "demo/betting_site/site.h"
#include "demo/practice_server.h"
#include "platform/system/registry.h"
#include "tests/support/support.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

// The built library, as a host in another process sees it.
namespace zq {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

QByteArray contentOf(const QString& path)
{
    // A file that cannot be opened reads as empty, so callers that look for something in it fail
    // at their own check.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Library : public testing::Test {
protected:
    // Without a display, and with every folder that a browser might write to inside the test's home.
    QStringList run(const QString& program, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        for (const char* name : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"})
            environment.insert(name, home.path());

        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(150'000));
        // Read before the exit checks, which print it on failure. The next run overwrites it, so a
        // test that loops over several hosts has to look at it after each one.
        complaints = process.readAllStandardError();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << complaints.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << complaints.toStdString();
        return QString(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    // What a host lets go of as the process ends must leave none of the messages of a heap or of a toolkit
    // that is being torn down.
    void expectACleanEnd() const
    {
        EXPECT_FALSE(complaints.contains("malloc") || complaints.contains("free()") ||
                     complaints.contains("corrupted") || complaints.contains("QThreadStorage"))
            << complaints.toStdString();
    }

    static QString registered(const QString& key, const QString& name = {})
    {
        // A missing key or value reads as an empty string, which fails the comparison instead of
        // throwing.
        return registry::read(registry::Root::ClassesRoot, key, name).value_or(registry::Value()).data;
    }

    static QJsonObject typeLibrary() { return QJsonDocument::fromJson(contentOf(TYPE_LIBRARY)).object(); }

    const test::TemporaryHome home;
    QByteArray complaints;
    // Declared before the site, which is built on it and so is also destroyed first.
    demo::PracticeServer server;
    const demo::betting::Site site{server};
};

TEST_F(Library, ACHostBetsAndReadsItsBetsBack)
{
    // The stakes add up to the 1300 that the host prints: 500 on one horse, 2 combinations at 200
    // from horse 4 to horses 2 and 6, and the 4 trios in a box of four horses at 100. The
    // remaining 998700 is 1000000 less that.
    EXPECT_THAT(run(C_HOST, {"bet", server.url(), "4321"}),
                ElementsAre("clsKaisaibiInfo 東京 土 12", "clsBalance 1300 998700", "clsBetNo 0001 3 1300",
                            "clsBetData 11 単勝 07", "clsBetData 11 馬単 １着04流し02,06",
                            "clsBetData 11 ３連複 ＢＯＸ01,05,09,16"));

    // The site's own record is compared as well, so that a host which only prints what it meant to
    // bet does not pass.
    ASSERT_EQ(site.votes().size(), 1);
    QStringList received;
    for (const auto vote = site.votes().first(); const auto& bet : vote.bets)
        received << bet.text();
    EXPECT_THAT(received,
                ElementsAre("東京（土） 11R 単勝 通常 7 500円", "東京（土） 11R 馬単 １着ながし 4/2,6 200円",
                            "東京（土） 11R ３連複 ボックス 1,5,9,16 100円"));

    // Gathers the error output and every file below the home, hidden ones included, because the
    // two login values must turn up in none of them.
    QByteArray traces = complaints;
    for (QDirIterator file(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         file.hasNext();)
        traces += contentOf(file.next());
    EXPECT_FALSE(traces.contains("AB12CD34") || traces.contains("12345678"));
}

TEST_F(Library, AWrongPasswordIsOneAttempt)
{
    // The host reports the refusal and still exits with 0, as run demands. The count on the site
    // shows that the library did not try again by itself.
    EXPECT_THAT(run(C_HOST, {"bet", server.url(), "0000"}), ElementsAre("rejected"));
    EXPECT_EQ(site.loginAttempts(), 1);
    EXPECT_THAT(site.votes(), IsEmpty());
}

TEST_F(Library, PassesValuesObjectsAndErrors)
{
    // The host does the checking for this test, and a failure reaches it through the exit code
    // that run expects to be 0.
    run(C_HOST, {"values"});
}

TEST_F(Library, FillsTheHostsArrayInPlace)
{
    server.mountPage("/trio", R"(<form><input type="hidden" name="g" value="Osa00">
        <select name="s"><option value="52441B2">2<option value="52441B5">5</select></form>)");
    EXPECT_THAT(run(C_HOST, {"pivots", server.url("/trio")}), ElementsAre("2", "5"));
}

TEST_F(Library, FallsSilentWhenAHandlerReleasesTheFacade)
{
    run(C_HOST, {"release", server.url()});
}

// What a host lets go of as the process ends, whenever it does, must not bring the process down.
TEST_F(Library, AHostThatVotesAndEndsAtOnceHasVotedOnceAndEndsCleanly)
{
    // The site lives through the whole loop and keeps its votes, so the total must grow by exactly
    // one with each way of ending: 1, 2, 3, 4.
    qsizetype votes = 0;
    for (const char* end : {"release", "atexit", "control", "keep"}) {
        SCOPED_TRACE(end);
        run(C_HOST, {"vote", server.url(), "4321", end});
        // Exit code 0 alone is not enough here, since a library being torn down can print its
        // complaint and still let the process end normally.
        expectACleanEnd();
        EXPECT_EQ(site.votes().size(), ++votes);
    }
}

TEST_F(Library, AHostEndsCleanlyWhenItsStaticObjectReleasesTheFacade)
{
    server.mountPage("/page", "<title>page</title>");
    for (const char* made : {"global", "local"}) {
        SCOPED_TRACE(made);
        run(STATIC_HOST, {server.url("/page"), made});
        expectACleanEnd();
    }
}

TEST_F(Library, RegistersEveryClassAndRemovesOnlyItsOwn)
{
    // An entry of another class, written before the host runs, gives the removal something that it
    // has to leave alone.
    registry::write(registry::Root::ClassesRoot, {{"CLSID\\{other}", {}, {"kept"}}});
    run(C_HOST, {"register"});
    const QJsonArray classes = typeLibrary()["classes"].toArray();
    ASSERT_FALSE(classes.isEmpty());
    for (const QJsonValue each : classes) {
        // Follows the way a host looks a class up: from the name to its id, then from the id to
        // the library's path.
        const QString id = registered("ZqWagerlink." + each["name"].toString() + "\\CLSID");
        EXPECT_EQ(id, each["classId"].toString());
        EXPECT_EQ(registered("CLSID\\" + id + "\\InprocServer32"), LIBRARY);
        EXPECT_EQ(registered("CLSID\\" + id + "\\InprocServer32", "ThreadingModel"), "Apartment");
    }

    run(C_HOST, {"unregister"});
    // Looks through the whole registry file rather than class by class, so a leftover under an
    // unexpected key is found too.
    EXPECT_FALSE(contentOf(home.path("registry.ini")).contains("ZqWagerlink"));
    EXPECT_EQ(registered("CLSID\\{other}"), "kept");
}

TEST_F(Library, ExportsItsEntryPointsAndNothingElse)
{
    // nm sorts by name, so the expected names stand in that order, and ElementsAre also fails on
    // any further symbol.
    EXPECT_THAT(run("nm", {"--dynamic", "--defined-only", "--just-symbols", LIBRARY}),
                ElementsAre("DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                            "DllUnregisterServer", "ZqCreateObject", "ZqFreeValue", "ZqProcessMessages"));
}

TEST_F(Library, DescribesTheFacadeInItsTypeLibrary)
{
    // Writes a member as "kind name(parameters) result", with & for a parameter passed by
    // reference and =value for an optional one. An event has no kind or result in the expected
    // lines, and trim takes away the blanks that this leaves at the ends.
    const auto line = [](const QJsonValue& member) {
        QStringList parameters;
        for (const QJsonValue parameter : member["parameters"].toArray())
            parameters << (parameter["byReference"].toBool() ? "&" : "") + parameter["name"].toString() +
                              u' ' + parameter["type"].toString() +
                              (parameter["optional"].toBool()
                                   ? "=" + parameter["default"].toVariant().toString()
                                   : "");
        return trim(member["kind"].toString() + u' ' + member["name"].toString() + u'(' +
                    parameters.join(", ") + ") " + member["result"].toString());
    };
    const QJsonObject library = typeLibrary();
    EXPECT_EQ(library["name"].toString() + u' ' + library["version"].toString(), "ZqWagerlink 7.1");
    EXPECT_EQ(library["classes"].toArray().size(), 47);
    EXPECT_EQ(library["enums"].toArray().size(), 8);
    EXPECT_EQ(library["enums"][0]["values"]["psDojo_SD_INPUT"].toInt(), 52);

    const QJsonValue facade = library["classes"][0];
    EXPECT_EQ(facade["interface"].toString(), "_clsWagerlink");
    EXPECT_EQ(facade["members"].toArray().size(), 119);
    // The numbers are slots counted from 1, so slot 60 is element 59 of the array. They pin the
    // order of the members as well as their declarations: a member added or moved further up
    // shifts the later slots and fails here.
    const std::pair<int, const char*> members[] = {
        {7, "let INET_ID(value Text)"},
        {26, "method setUmaNo(&lngUmaNo Long, &enmUmaSiteiGyo UmaSiteiGyo=1) Boolean"},
        {60, "get OddsTrioAll() colOdds"},
        {91, "get frmWB_Top() Single"},
        {119, "method fsleep(&lngTime Long) Variant"},
    };
    for (const auto& [slot, declared] : members)
        EXPECT_EQ(line(facade["members"][slot - 1]), declared);
    EXPECT_EQ(facade["events"].toArray().size(), 4);
    EXPECT_EQ(line(facade["events"][1]), "HTMLDocumentComplete(pageState PGstate)");
    EXPECT_EQ(line(facade["events"][3]),
              "PrePareTrifOddsComplete(lngLastPivotHorseNo Long, blnFinished Boolean)");
}

// The header repeats the enumerations and the events for hosts in C, and must not drift from the library.
TEST_F(Library, DeclaresTheEnumerationsAndEventsOfItsTypeLibraryInItsHeader)
{
    const QString header = QString::fromUtf8(contentOf(PUBLIC_HEADER));
    QJsonArray enumerations = typeLibrary()["enums"].toArray();
    // Without this check an empty or shortened list would let the loop below pass with little or
    // nothing compared.
    ASSERT_EQ(enumerations.size(), 8);
    QJsonObject events;
    for (const QJsonValue event : typeLibrary()["classes"][0]["events"].toArray())
        events.insert(event["name"].toString(), event["id"]);
    // The events become one more enumeration, with their ids as its values, so that the same loop
    // compares them with the header.
    enumerations.append(QJsonObject{{"name", "ZqWagerlinkEvent"}, {"values", events}});
    for (const QJsonValue enumeration : enumerations) {
        const QString name = enumeration["name"].toString();
        // The body runs to the first closing brace, so the header's enumerations may not contain
        // one, not even in a comment.
        const QRegularExpressionMatch body =
            QRegularExpression("enum " + name + R"( ZQ_32_BITS \{([^}]*)\})").match(header);
        ASSERT_TRUE(body.hasMatch()) << name.toStdString();
        QJsonObject declared;
        // Only names with a written number are found. A constant that leaves its value to the
        // compiler would be missing from declared and fail the comparison.
        for (const auto& value : QRegularExpression(R"((\w+) = (-?\d+))").globalMatch(body.captured(1)))
            declared.insert(value.captured(1), value.captured(2).toInt());
        EXPECT_EQ(declared, enumeration["values"].toObject()) << name.toStdString();
    }
}

} // namespace
} // namespace zq
