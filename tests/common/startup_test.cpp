#include "common/passwords.h"
#include "common/startup.h"
#include "platform/system/application.h"
#include "tests/common/fixture.h"

#include <QDir>

namespace zq::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Passwords, AreSwappedRotatedAndLookedUp)
{
    const ScrambleKey key{u"1351", u"2462", u"abcd", 3};
    EXPECT_EQ(Fukugou("#325416", key), "cab"); // swapped 234561, rotated 56 12 34
    EXPECT_EQ(Fukugou("#329416", key), "ab");  // 96 is no code
    EXPECT_EQ(Fukugou("#439", key), "b");
    EXPECT_EQ(Fukugou("1#439", key), "1#439");
    EXPECT_EQ(errorOf([&] { Fukugou("#43", key); }), errors::InvalidCall);
}

struct Start : WithServices {
    bool start(const QString& commandLine = {})
    {
        return Main(services, commandLine, [this] { ++windows; });
    }

    int windows = 0;
};

TEST_F(Start, StartsThePatProgramAndLoadsTheWindowOnce)
{
    home.writeScript("VoRad.exe", "echo started >> started.txt");
    EXPECT_TRUE(start());
    EXPECT_TRUE(waitUntil([&] { return home.readText("started.txt") == "started\n"; }));
    EXPECT_FALSE(services.DebugMode);
    EXPECT_THAT(boxes.shown, IsEmpty());

    Services second(boxes);
    EXPECT_FALSE(Main(second, {}, [this] { ++windows; }));
    EXPECT_THAT(boxes.texts(), ElementsAre("「Zq チケットデスク」は、既に起動されています。"));
    EXPECT_EQ(second.settings.ZqMdbPath, "");
    EXPECT_EQ(windows, 1);
    EXPECT_THAT(home.logLines(), ElementsAre("Main|INFO|0|Version " + programVersion() + " 起動しました"));
}

TEST_F(Start, TheDebugSwitchMovesToItsFolderAndAMissingPatProgramIsNotFatal)
{
    EXPECT_FALSE(start("/DEBUG"));
    EXPECT_EQ(services.log.lastReport().number(), errors::PathNotFound);

    QDir().mkpath(home.path("c/Zaqwell"));
    EXPECT_TRUE(start("x ／ｄｅｂｕｇging"));
    EXPECT_TRUE(services.DebugMode);
    EXPECT_EQ(services.settings.ZqMdbPath, home.path("c/Zaqwell") + "\\Zq.mdb");
    EXPECT_THAT(boxes.texts(), ElementsAre("PAT制御プロセス(VoRad.exe)の起動に失敗しました。"));
    EXPECT_EQ(windows, 1);
}

TEST_F(Start, BadSettingsEndItWithoutAMessage)
{
    for (const char* ini :
         {"[PAT]\nSyurui=0", "[FILENAME]\nLOGMAX=", "[FILENAME]\nLOGMAX=many", "[PAT]\nSyurui=40000"}) {
        home.writeText("QELTA.INI", ini);
        EXPECT_FALSE(start()) << ini;
    }
    EXPECT_THAT(reports(), ElementsAre("GetIniFile|ERROR|13", "GetIniFile|ERROR|13", "GetIniFile|ERROR|6"));
    EXPECT_THAT(boxes.shown, IsEmpty());
    EXPECT_EQ(windows, 0);
}

struct IniFiles : WithServices {
    bool read() { return GetIniFile(services.settings, services.log); }

    const Settings& settings = services.settings;
};

TEST_F(IniFiles, AbsentOnesGiveTheDefaults)
{
    ASSERT_TRUE(read());
    EXPECT_EQ(settings.Syurui, 2);
    EXPECT_EQ(settings.DBDir + settings.dataDatabases.qelta_this + settings.PAT.clientFolder, "");
    EXPECT_TRUE(settings.ZqKakei.AutoGetData);
    EXPECT_FALSE(settings.updates.AutoUpdate);
}

TEST_F(IniFiles, GiveTheirValuesAndSetUpTheLog)
{
    home.writeText("QELTA.INI", "[main]\r\nDBDir=d:\\予想表\r\nLzhDir=d:\\lzh\\\r\nPasswd=plain\r\n"
                                "[FILENAME]\r\nLOGDAT=other.log\r\nLOGMAX=1\r\n[PAT]\r\nSyurui=1\r\n"
                                "[ZqMngr]\r\nOddsInterval=5分\r\n");
    home.writeText("Zq.INI", "[ZqKakei]\r\nAutoGetData=on\r\n[ZoD]\r\nZqFavoGetAfter=OFF\r\n");
    ASSERT_TRUE(read());
    EXPECT_EQ(settings.dataDatabases.qelta_this,
              "d:\\予想表\\qelta_this.mdb"); // 表 ends in a backslash's byte
    EXPECT_EQ(settings.main.LzhDir, "d:\\lzh\\");
    EXPECT_EQ(settings.main.Passwd, "plain");
    EXPECT_EQ(settings.Syurui, 2);
    EXPECT_EQ(settings.ZqMngr.OddsInterval, "5");
    EXPECT_FALSE(settings.ZqKakei.AutoGetData);
    EXPECT_EQ(settings.ZqFavoGetAfter, "False");

    services.log.inform("first", "Test");
    services.log.inform("second", "Test");
    EXPECT_THAT(home.logLines("other.log"), ElementsAre("Test|INFO|0|second"));
}

TEST_F(IniFiles, ABadPasswordStopsTheReadingAndStaysOutOfTheLog)
{
    home.writeText("QELTA.INI", "[PAT]\r\nID=1234\r\nPassword=#~\r\nP-ARS=5678\r\n");
    EXPECT_FALSE(read());
    EXPECT_EQ(settings.PAT.ID + settings.PAT.PArs, "1234");
    EXPECT_THAT(reports(), ElementsAre("GetIniFile|ERROR|5"));
    EXPECT_FALSE(home.readText("Zq.log").contains(u'~'));
}

TEST_F(IniFiles, ThePatClientComesFromTheRegistry)
{
    const std::pair<registry::Value, const char*> cases[] = {
        {{" C:\\PAT "}, "C:\\PAT\\"},
        {{"C:"}, "C:"},
        {{"%PAT%", registry::Type::ExpandableText}, ""},
        {{QString(128, u'馬')}, ""},
    };
    for (const auto& [value, folder] : cases) {
        const QString key = R"(SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\PAT98.exe)";
        registry::write(registry::Root::LocalMachine, {{key, "Path", value}, {key, {}, {"pat.exe"}}});
        ASSERT_TRUE(read());
        EXPECT_EQ(settings.PAT.clientFolder, folder);
        EXPECT_EQ(settings.PAT.clientProgram, "pat.exe");
    }
}

} // namespace
} // namespace zq::test
