/*
 * Tests what the viewer writes out: four text layouts and a CSV file through the save dialog, and
 * two reports through the clipboard. Each test narrows the list with the window's controls, calls
 * save() or copied(), and compares the whole text, blanks included, since the layouts depend on
 * column widths counted in bytes. The last tests cover an empty list, a cancelled dialog and
 * failures, which must leave the former file and clipboard as they were.
 */
#include "tests/watchlist/fixture.h"

#include "platform/runtime/cp932.h"
#include "platform/system/files.h"
#include "watchlist/rules/line_writer.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <sys/resource.h>

namespace zq::watchlist {
namespace {

QString lines(const QStringList& each)
{
    // The last line is closed with CR LF as well, so an empty list still gives one line break.
    return each.join("\r\n") + "\r\n";
}

QString blanks(int count)
{
    return {count, u' '};
}

class Export : public ViewerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start());
        // Narrows the list to 中山. Button 2 stands for 阪神 and button 0 for both courses.
        click("optBa(1)");
    }

    // Without a name the dialog is cancelled. Gives the dialog's title, filter and proposed name.
    QString save(
        const QString& trigger, const QString& fileName, const std::function<void()>& meanwhile = [] {})
    {
        QString seen;
        whenDialogOpens([&](QDialog& dialog) {
            auto& name = child<QLineEdit>(dialog, "fileNameEdit");
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            seen = dialog.windowTitle() + u'|' + files.nameFilters().join(u';') + u'|' + name.text();
            // Several tests save over an existing file, and the question about overwriting would
            // open a second dialog.
            files.setOption(QFileDialog::DontConfirmOverwrite);
            // Runs with the dialog open and nothing written yet, so a test can change conditions
            // for the writing alone.
            meanwhile();
            // Typing would deselect the proposed file, but needs an active window.
            child<QAbstractItemView>(dialog, "listView").clearSelection();
            name.setText(fileName);
            QTest::keyClick(&name, fileName.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
        });
        // These two controls react to a single click, the other labels to a double click.
        if (trigger == "Label1" || trigger == "cmdOutputCSV")
            click(trigger);
        else
            QTest::mouseDClick(&control(trigger), Qt::LeftButton);
        return seen;
    }

    void expectFile(const QString& name, const QStringList& content) const
    {
        EXPECT_EQ(home.readText(name), lines(content));
        // The decoded text makes a difference readable; the bytes show that the file really is in
        // CP932.
        EXPECT_EQ(readFile(home.path(name)), cp932::encode(lines(content)));
    }

    QString copied(const QString& item) const
    {
        // If the item copies nothing, the text returned is whatever was on the clipboard before.
        menu(item);
        return QApplication::clipboard()->text();
    }

    void hide(const QString& item) const
    {
        sql("update 当日注目馬表示設定 set 表示順=0 where 項目名='" + item + "'");
        // Choosing the day again makes the list take up the changed setting.
        choose("cboYmd", "2024/03/17");
    }
};

TEST(Fitting, NumbersAreNeverCutAndCharactersNeverSplit)
{
    // As a float, 0.35 lies slightly below its decimal value, so plain binary rounding would give
    // 0.3. The decimal value is rounded instead, and 5.25 goes up to 5.3. An empty value gives
    // blanks for the full width.
    EXPECT_EQ(funNumFormat(0.35F, 5, u"#0.0"), "  0.4");
    EXPECT_EQ(funNumFormat("5.25", 5, u"000.0"), "005.3");
    EXPECT_EQ(funNumFormat({}, 5, u"000.0"), "     ");
    // a and ｱ take one byte each, 表 takes two. With a limit of 3 it does not fit, and a blank
    // fills the byte left over.
    EXPECT_EQ(funByteFit(u"aｱ表x", 3), "aｱ ");
    EXPECT_EQ(funByteFit(u"aｱ表x", 4), "aｱ表");
    // 𠮷 is a surrogate pair that has to stay whole. It counts as one byte here, so 田 with its two
    // no longer fits and a blank follows.
    EXPECT_EQ(funByteFit(u"𠮷田", 2), "𠮷 ");
}

TEST_F(Export, TheFourTextsFollowTheQueryNotTheSort)
{
    clickHeading("馬番");
    clickHeading("馬番");
    // The name is typed without an ending; the file gets .txt, and the next dialog proposes
    // full.txt.
    EXPECT_EQ(save("Label2", "full"), "テキスト整形して保存|テキストファイル (*.txt)|");
    expectFile(
        "full.txt",
        {"レース No     馬名           騎情Ｉ総激  基準      勝率 連対率 複勝率 単回収 複回収  "
         "お気に入り名称",
         "中山05 01 アオゾラ　　　　　 ◎○▲注☆  2.5( 1)  25.0%  35.0%  50.0% 100.0% 100.0% [本命][人気馬]",
         "中山05 01 アオゾラ　　　　　 ◎○▲注☆  2.5( 1)   5.3%  10.0%  10.0% 1234.5% 100.1% [穴][大穴's]",
         "中山05 02 コモレビステップ　 △▽消　　123.4(12)   5.3%  10.0%  10.0% 1234.5% 100.1% [穴][大穴's]"});

    choose("cboUser", "山田");
    EXPECT_EQ(save("Label3", "mail.txt"), "メール用にテキスト整形して保存|テキストファイル (*.txt)|full.txt");
    expectFile("mail.txt", {"レース No     馬名           基準      勝率 連対率 複勝率 単回 複回",
                            blanks(29) + "[お気に入り名称]",
                            "中山05 01 アオゾラ　　　　　   2.5( 1)  25.0%  35.0%  50.0% 100.0% 100.0% ",
                            blanks(29) + "[本命][人気馬]"});

    EXPECT_THAT(save("Label4", "simple.txt"), Holds("簡易テキスト整形して保存|"));
    expectFile("simple.txt",
               {" 場　R　馬 馬名" + blanks(15) + "お気に入り名称　  　　　　　　   勝率  連率  複率  単回",
                "中山 05 01 アオゾラ　　　　　 [人気馬" + blanks(24) + "] 25.0  35.0  50.0 100.0 "});

    EXPECT_THAT(save("Label1", "comment.txt"), Holds("コメント付でテキスト整形して保存|"));
    expectFile("comment.txt", {"レース　馬番　馬名　　　　　　　　基準　　　勝率　　連対率　複勝率",
                               "中山05　01　アオゾラ　　　　　　　002.5(01)　025.0%　035.0%　050.0%",
                               "　コメント：軸に,最適|"});
}

TEST_F(Export, EmptyValuesKeepTheColumnsAndALongNameStaysWhole)
{
    // The name column holds nine full-width characters. This name has ten, and it pushes the rest
    // of the line to the right instead of being cut. Empty odds and rank leave five and two
    // blanks.
    sql("update T当日注目馬 set 馬名='アオゾラアオゾラアオ',基準オッズ=NULL,基準人気順位=NULL");
    click("optBa(2)");
    choose("cboGroup", "穴");
    save("Label1", "out.txt");
    EXPECT_TRUE(home.readText("out.txt").endsWith(
        lines({"阪神11　10　アオゾラアオゾラアオ　　     (  )　005.3%　010.0%　010.0%", "　コメント："})));
}

TEST_F(Export, TheCsvHasALineForEachHorse)
{
    click("optBa(0)");
    EXPECT_EQ(save("cmdOutputCSV", "out.csv"),
              "ＣＳＶ形式でお気に入りを保存|テキストファイル (*.csv)|ZoD20240317.csv");
    const QString popular = "[本命][人気馬] 25.0%  35.0%  50.0% 100.0% 100.0% 軸に,最適|";
    const QString outsider = "[穴][大穴's]  5.3%  10.0%  10.0% 1234.5% 100.1% ";
    // Day and race key form the first field: 06243A05 becomes 06, 03, 10, 05, where the letter A
    // turns into 10. The favourites of one horse are joined by a bar, and the comment of 人気馬 ends
    // in a bar of its own, hence two between the pieces of アオゾラ.
    expectFile("out.csv",
               {"2024031706031005,01," + popular + u'|' + outsider, "2024031706031005,02," + outsider,
                "2024031709010811,02," + popular, "2024031709010811,10," + outsider});

    // In the CSV a value that is NULL or no number is left out altogether, just like a hidden
    // column, whereas the text layouts keep blanks for it.
    sql("update T当日注目馬 set 勝率=NULL,連対率='x'");
    hide("複回収率");
    hide("グループ名");
    save("cmdOutputCSV", "out.csv");
    EXPECT_TRUE(home.readText("out.csv").endsWith("\r\n2024031709010811,10,[大穴's] 10.0% 1234.5% \r\n"));
}

TEST_F(Export, TheReportsGroupByRaceAndByFavourite)
{
    click("optBa(0)");
    const QString popular = " 25.0  35.0  50.0 100.0 ";
    const QString outsider = "  5.3  10.0  10.0 1234.5 ";
    EXPECT_EQ(copied("mnuRaceCopy"),
              lines({"馬 馬名" + blanks(15) + "お気に入り名称　  　　　　 勝率  連率  複率  単回",
                     "【中山05Ｒ】", "01 アオゾラ　　　　　 [人気馬" + blanks(18) + "]" + popular,
                     "01 アオゾラ　　　　　 [大穴's" + blanks(18) + "]" + outsider,
                     "02 コモレビステップ　 [大穴's" + blanks(18) + "]" + outsider, "", "【阪神11Ｒ】",
                     "02 ミナモ　　　　　　 [人気馬" + blanks(18) + "]" + popular,
                     "10 ツキヨノパレードー [大穴's" + blanks(18) + "]" + outsider}));
    // The heading column is 44 bytes wide: 【本命】 and [人気馬] take 8 each and get 36 blanks, 【穴】 takes
    // 6 and gets 38.
    EXPECT_EQ(copied("mnuFavoCopy"),
              lines({"", "【本命】" + blanks(36) + " 勝率  連率  複率  単回",
                     "[人気馬]" + blanks(36) + popular, "中山05R 01 アオゾラ　　　　　 ",
                     "阪神11R 02 ミナモ　　　　　　 ", "", "【穴】" + blanks(38) + " 勝率  連率  複率  単回",
                     "[大穴's]" + blanks(36) + outsider, "中山05R 01 アオゾラ　　　　　 ",
                     "中山05R 02 コモレビステップ　 ", "阪神11R 10 ツキヨノパレードー "}));

    // The words "order by" are part of the group's name and must not act as SQL. The heading is
    // cut to 44 bytes: 2 for the bracket, 11 for the Latin part and 15 characters of 2 bytes make
    // 43, so one blank fills up and a second one separates 勝率.
    const QString group = "x order by " + QString(20, u'長');
    sql("update T当日注目馬 set グループ名='" + group + "' where 馬名='ミナモ'");
    type("cboGroup", group);
    click("optBa(2)");
    EXPECT_TRUE(copied("mnuFavoCopy").startsWith("\r\n【" + group.left(26) + "  勝率"));
}

TEST_F(Export, NamesAreFittedByTheirBytesAndOrderedByGroupFirst)
{
    // 9 single bytes, then 11 double: byte 30, and byte 24, would be the first half of a character.
    const QString name = "ﾀﾞｰﾄ1200mの人気馬とその次の候補";
    // Before 穴, while the name comes after 大穴's.
    const QString group = "本命ﾀﾞｰﾄ";
    // The name is kept both with the favourite and with its stored hits, so both tables are
    // changed alike.
    for (const char* table : {"お気に入り", "T当日注目馬"})
        sql(QString("update %1 set 名称='%2',グループ名='%3' where 名称='人気馬'").arg(table, name, group));
    const QString popular = " 25.0  35.0  50.0 100.0 ";
    const QString outsider = "  5.3  10.0  10.0 1234.5 ";

    save("Label4", "simple.txt");
    // The name has 9 + 22 = 31 bytes. In the field of 30, ten double characters make 29 and a
    // blank follows; in the field of 24 of the race report, seven make 23.
    expectFile("simple.txt",
               {" 場　R　馬 馬名" + blanks(15) + "お気に入り名称　  　　　　　　   勝率  連率  複率  単回",
                "中山 05 01 アオゾラ　　　　　 [ﾀﾞｰﾄ1200mの人気馬とその次の候 ]" + popular,
                "中山 05 01 アオゾラ　　　　　 [大穴's" + blanks(24) + "]" + outsider,
                "中山 05 02 コモレビステップ　 [大穴's" + blanks(24) + "]" + outsider});

    save("cmdOutputCSV", "out.csv");
    const QString outsiderPiece = "[穴][大穴's]  5.3%  10.0%  10.0% 1234.5% 100.1% ";
    // The CSV has no fixed widths, so group and name appear uncut.
    expectFile("out.csv", {"2024031706031005,01,[" + group + "][" + name +
                               "] 25.0%  35.0%  50.0% 100.0% 100.0% 軸に,最適||" + outsiderPiece,
                           "2024031706031005,02," + outsiderPiece});

    EXPECT_THAT(copied("mnuRaceCopy").split("\r\n"),
                ElementsAre(Holds("単回"), "【中山05Ｒ】",
                            "01 アオゾラ　　　　　 [ﾀﾞｰﾄ1200mの人気馬とその ]" + popular,
                            "01 アオゾラ　　　　　 [大穴's" + blanks(18) + "]" + outsider,
                            "02 コモレビステップ　 [大穴's" + blanks(18) + "]" + outsider, ""));

    const QString groupLine = "【" + group + "】" + blanks(32) + " 勝率  連率  複率  単回";
    const QString popularLines =
        lines({"[" + name + "]" + blanks(11) + popular, "中山05R 01 アオゾラ　　　　　 "});
    const QString outsiderLines = lines({"[大穴's]" + blanks(36) + outsider, "中山05R 01 アオゾラ　　　　　 ",
                                         "中山05R 02 コモレビステップ　 "});
    EXPECT_EQ(copied("mnuFavoCopy"), "\r\n" + groupLine + "\r\n" + popularLines + "\r\n【穴】" + blanks(38) +
                                         " 勝率  連率  複率  単回\r\n" + outsiderLines);

    // Two favourites of one group: each heading has the group's line.
    sql("update T当日注目馬 set グループ名='" + group + "'");
    // Within one group the name decides, so 大穴's now comes first. With different groups above, the
    // group put it second.
    EXPECT_EQ(copied("mnuFavoCopy"),
              "\r\n" + groupLine + "\r\n" + outsiderLines + "\r\n" + groupLine + "\r\n" + popularLines);
}

TEST_F(Export, AnEmptyListGivesOnlyHeadings)
{
    click("optRace(1)");
    save("Label3", "mail.txt");
    EXPECT_EQ(home.readText("mail.txt").count("\r\n"), 2);
    save("cmdOutputCSV", "out.csv");
    // Even without horses the file has one line break, while the favourites report is an empty
    // text.
    expectFile("out.csv", {""});
    EXPECT_TRUE(copied("mnuRaceCopy").endsWith("単回"));
    EXPECT_EQ(copied("mnuFavoCopy"), "");
}

TEST_F(Export, CancellingWritesNothing)
{
    // This save leaves out.txt as the proposed name. Once the file is deleted, cancelling must not
    // bring it back under that name.
    save("Label2", "out.txt");
    QFile::remove(home.path("out.txt"));
    save("Label2", "");
    save("cmdOutputCSV", "");
    EXPECT_THAT(QDir(home.path()).entryList({"*.txt", "*.csv"}), IsEmpty());
    EXPECT_THAT(boxes.shown, IsEmpty());
}

TEST_F(Export, AFailureIsExplainedAndKeepsTheFileAndTheClipboard)
{
    home.writeText("out.txt", "former");
    QApplication::clipboard()->setText("former");
    const auto expectTold = [&](const QString& cause) {
        EXPECT_THAT(boxes.texts(), ElementsAre(Holds(cause)));
        EXPECT_EQ(home.readText("out.txt"), "former");
        // No half-written companion file may remain beside the former one.
        EXPECT_THAT(QDir(home.path()).entryList({"out.*"}), ElementsAre("out.txt"));
        EXPECT_EQ(QApplication::clipboard()->text(), "former");
        // Each check expects exactly one box, so those of the previous failure have to go.
        boxes.shown.clear();
    };

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Writing past 100 bytes fails as on a full disk. The hard limit stays as it was, so the soft
    // one can be raised again afterwards.
    const rlimit fullDisk{100, usual.rlim_max};
    // The limit is set while the dialog is open and lifted right after the save, so it does not
    // hit the database or the log in the rest of the test.
    save("Label2", "out.txt", [&] { setrlimit(RLIMIT_FSIZE, &fullDisk); });
    setrlimit(RLIMIT_FSIZE, &usual);
    expectTold("ファイルに書き込めません");

    {
        const test::ForeignLock lock(database, test::ForeignLock::Kind::Exclusive);
        save("Label2", "out.txt");
    }
    expectTold("ロック");

    // XX cannot be turned into the numbers of the race field, and the message has to name the key.
    sql("update T当日注目馬 set レースキー='0624XX05'");
    save("cmdOutputCSV", "out.txt");
    expectTold("0624XX05");

    // Both the files and the favourites report need 馬番, so hiding it must be explained by the
    // column's name.
    hide("馬番");
    for (const char* trigger : {"Label4", "cmdOutputCSV"}) {
        save(trigger, "out.txt");
        expectTold("「馬番」");
    }
    menu("mnuFavoCopy");
    expectTold("「馬番」");

    type("cboYmd", "あした");
    // A plain click, not save(): the day is refused before a dialog opens, so there is none to
    // answer.
    click("cmdOutputCSV");
    expectTold("あした");
}

} // namespace
} // namespace zq::watchlist
