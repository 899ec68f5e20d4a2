/*
 * Checks the path, file, INI and registry layers against a TemporaryHome, which serves as both the
 * home and the current folder. Tests lay out their files, make the call and compare the result or
 * the bytes on the disk; expected failures are read as error numbers through errorOf. Pipes,
 * devices and the like are tried both directly and through a link named QELTA.INI, because IniFile
 * must refuse them as readFile does.
 */
#include "platform/runtime/cp932.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"
#include "platform/system/registry.h"
#include "tests/support/opening.h"
#include "tests/support/support.h"

#include <QDir>

#include <sys/resource.h>
#include <sys/stat.h>

namespace zq::test {
namespace {

TEST(Paths, DrivesSeparatorsAndCase)
{
    const TemporaryHome home;
    home.writeText("c/Zaqwell/表ソ/Zq.mdb", "");
    // The drive C: is the folder c in the home. Parts that exist take their spelling from the
    // disk, while New.txt, which does not exist, keeps its own; .. stops at the drive's root. In
    // code page 932 both 表 and ソ end in the byte of a backslash, so splitting by bytes would break
    // them.
    const std::pair<QString, QString> cases[] = {
        {R"(C:\ZAQWELL\表ソ\zq.MDB)", "c/Zaqwell/表ソ/Zq.mdb"},
        {R"(c:/zaqwell\\New.txt)", "c/Zaqwell/New.txt"},
        {R"(c:\..\..\x)", "c/x"},
        {R"(C\zaqwell)", "c/Zaqwell"},
        {home.path() + R"(\c\ZaqWell)", "c/Zaqwell"},
    };
    for (const auto& [path, inHome] : cases)
        EXPECT_EQ(nativePath(path), home.path(inHome));

    changeCurrentFolder(R"(c:\zaqwell)");
    EXPECT_EQ(nativePath("a.log"), home.path("c/Zaqwell/a.log"));
    EXPECT_EQ(nativePathFromHome("a.log"), home.path("a.log"));
    EXPECT_EQ(errorOf([] { changeCurrentFolder(R"(d:\none)"); }), errors::PathNotFound);
}

TEST(Files, AFullDiskLeavesTheFormerFile)
{
    const TemporaryHome home;
    const QString path = home.writeText("export.txt", "former");
    rlimit former{};
    getrlimit(RLIMIT_FSIZE, &former);
    // Only the soft limit drops to 10 bytes, since an ordinary process could not raise a lowered
    // hard limit again. It holds for the whole process, so it is restored before anything is
    // checked or reported.
    const rlimit tight{10, former.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    const int error = errorOf([&] { replaceFile(path, QByteArray(100, 'x')); });
    setrlimit(RLIMIT_FSIZE, &former);

    EXPECT_EQ(error, errors::FileAccess);
    EXPECT_EQ(home.readText("export.txt"), "former");
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{"export.txt"});
}

// Whatever the settings or other programs put in a file's place costs no more than a malformed file.
TEST(Files, OnlyRegularFilesOfASaneSizeAreRead)
{
    const TemporaryHome home;
    ASSERT_EQ(mkfifo(QFile::encodeName(home.path("fifo")).constData(), 0600), 0);
    QFile::link("/dev/zero", home.path("zero"));
    QDir(home.path()).mkdir("folder");
    QFile huge(home.path("huge"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(largestReadableFile + 1));
    for (const char* name : {"fifo", "zero", "folder", "huge"}) {
        EXPECT_EQ(errorOf([&] { readFile(home.path(name)); }), errors::FileAccess) << name;
        // QFile::link fails where the name already exists, so the former link goes first; removing
        // it leaves its target alone.
        QFile::remove(home.path("QELTA.INI"));
        QFile::link(home.path(name), home.path("QELTA.INI"));
        EXPECT_EQ(errorOf([] { IniFile("QELTA.INI").text("main", "DBDir"); }), errors::FileAccess) << name;
    }
    EXPECT_EQ(errorOf([&] { readFile(home.path("missing")); }), errors::FileNotFound);
    ASSERT_TRUE(huge.resize(largestReadableFile));
    EXPECT_EQ(readFile(home.path("huge")).size(), largestReadableFile);
}

// Opening a pipe or a device can already do something (wait for a writer, take the terminal), so a reader
// does not even open what lies in a file's place. Each reading runs apart, in case it hangs.
TEST(Files, NoPipeOrDeviceIsOpened)
{
    const TemporaryHome home;
    const PipeAndDevice placed(home.path());
    for (const char* name : PipeAndDevice::names) {
        QFile::remove(home.path("QELTA.INI"));
        QFile::link(home.path(name), home.path("QELTA.INI"));
        // The watch has to stand before the first attempt. It also hears opens made by the child
        // processes of endsWithin.
        const OpeningWatch watch(home.path(name));
        const auto opening = [&](QIODevice::OpenMode mode, WhenMissing whenMissing) {
            QFile file;
            return openRegularFile(file, home.path(name), mode, whenMissing).result;
        };
        EXPECT_TRUE(endsWithin([&] { readFile(home.path(name)); }, std::chrono::seconds(10))) << name;
        EXPECT_TRUE(endsWithin([] { IniFile("QELTA.INI").text("main", "DBDir"); }, std::chrono::seconds(10)))
            << name;
        EXPECT_EQ(opening(QIODevice::ReadWrite, WhenMissing::Create), FileOpening::NotRegular) << name;
        EXPECT_EQ(opening(QIODevice::WriteOnly, WhenMissing::Fail), FileOpening::NotRegular) << name;
        EXPECT_FALSE(watch.heardAnOpen()) << name;
    }
}

TEST(IniFile, Reading)
{
    const TemporaryHome home;
    // The first of two equal keys counts, so DBDir=second is not returned. A key that is present
    // but empty beats the fallback, Word=abc gives 0 and not the default 7, and -12abc gives its
    // leading -12.
    home.writeText("qelta.ini",
                   "[Main]\r\n;Old=1\r\n dbdir = c:\\表 \r\nDBDir=second\r\nEmpty=\r\nQuoted=\" a \"\n"
                   "Count=-12abc\nWord=abc\nLong=" +
                       QString(200, u'x') + "\n[評価]\nKey=1");
    const IniFile ini("QELTA.INI");
    EXPECT_EQ(ini.text("MAIN", "DBDir"), "c:\\表");
    EXPECT_EQ(ini.text("main", "Empty", "fallback"), "");
    EXPECT_EQ(ini.text("main", "Quoted"), " a ");
    EXPECT_EQ(ini.text("main", "Long"), QString(127, u'x'));
    EXPECT_EQ(ini.text("main", "Key", "fallback"), "fallback");
    EXPECT_EQ(ini.number("main", "Old", 7), 7);
    EXPECT_EQ(ini.number("main", "Count", 7), -12);
    EXPECT_EQ(ini.number("main", "Word", 7), 0);
    EXPECT_EQ(ini.number("評価", "Key", 7), 1);
    EXPECT_EQ(IniFile("missing.ini").text("main", "DBDir", "fallback"), "fallback");
}

TEST(IniFile, LinesEndInCrLfLfOrCrAlone)
{
    const TemporaryHome home;
    // The \r\r\n after three=3 is a lone CR followed by a CRLF, that is, one empty line.
    home.writeBytes("cr.ini", "[A]\rone=1\rtwo=2\r\n[B]\nthree=3\r\r\nfour=\x95\x5c\r");
    const IniFile ini("cr.ini");
    EXPECT_EQ(ini.number("A", "one", 0), 1);
    EXPECT_EQ(ini.number("A", "two", 0), 2);
    EXPECT_EQ(ini.number("B", "three", 0), 3);
    EXPECT_EQ(ini.text("B", "four"), "表");
    EXPECT_EQ(ini.number("A", "three", 0), 0);

    ini.write("B", "five", "5");
    EXPECT_EQ(readFile(home.path("cr.ini")),
              "[A]\rone=1\rtwo=2\r\n[B]\nthree=3\r\r\nfour=\x95\x5c\rfive=5\r\n");
}

TEST(IniFile, WritingKeepsTheOtherLinesToTheByte)
{
    const TemporaryHome home;
    const QString path = home.writeBytes("a.ini", "; \xff\n[A]\nkey=1\n\n[B]\nx=\x85");
    const IniFile ini(path);
    ini.write("a", "KEY", "表");
    ini.write("a", "New", "2");
    ini.write("C", "y", "3");
    // A line break in a value would add lines of its own, here a second [B] section, so the write
    // is refused and the file stays as it is.
    EXPECT_EQ(errorOf([&] { ini.write("A", "key", "1\r\n[B]"); }), errors::InvalidCall);
    // The replaced line takes the caller's spelling KEY, New goes in before the blank line at the
    // end of section A, and the last line gets the line end it lacked before [C] is appended.
    // Bytes that do not decode stay as they were.
    EXPECT_EQ(readFile(path), "; \xff\n[A]\nKEY=\x95\x5c\r\nNew=2\r\n\n[B]\nx=\x85\r\n[C]\r\ny=3\r\n");
    EXPECT_EQ(errorOf([] { IniFile(R"(c:\none\a.ini)").write("A", "key", "1"); }), errors::FileAccess);
}

TEST(Registry, KeepsTypesAndRemovesWholeBranches)
{
    using namespace registry;
    const TemporaryHome home;
    const Value expandable{"%Dir%", Type::ExpandableText};
    // AB only shares its first letter with A, so it shows that removal goes by whole key names and
    // not by prefix.
    write(Root::ClassesRoot,
          {{"A", "", {"number:plain"}}, {"A\\Sub", "Path", expandable}, {"AB", "", {"馬"}}});
    EXPECT_EQ(read(Root::ClassesRoot, "a"), Value{"number:plain"});
    EXPECT_EQ(read(Root::ClassesRoot, "A\\sub", "path"), expandable);
    EXPECT_FALSE(read(Root::LocalMachine, "A"));

    removeKeys(Root::ClassesRoot, {"A"});
    EXPECT_FALSE(read(Root::ClassesRoot, "A"));
    EXPECT_FALSE(read(Root::ClassesRoot, "A\\Sub", "Path"));
    EXPECT_EQ(read(Root::ClassesRoot, "AB"), Value{"馬"});
}

} // namespace
} // namespace zq::test
