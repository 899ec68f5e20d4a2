/*
 * Tests the dialog that chooses which columns the list shows and in which order, together with the
 * table 当日注目馬表示設定 behind it. There 表示順 is 0 for a hidden item and its position for a shown one.
 * The tests work the buttons while the dialog is open, read both list boxes as one text, and
 * compare the table or the headings afterwards.
 */
#include "tests/watchlist/fixture.h"

#include <QDialog>
#include <QListWidget>
#include <QTest>

namespace zq::watchlist {
namespace {

class DisplaySettings : public ViewerTest {
protected:
    // Leaves 馬番, 馬名 and 着順 shown, and 作者名 and 総件数 hidden.
    void startWithFewItems()
    {
        ASSERT_TRUE(start());
        // 着順 is stored with trailing blanks on purpose: the lists and headings have to give it
        // without them.
        sql("delete from 当日注目馬表示設定 where 項目名 not in ('馬番','馬名','着順','作者名','総件数');"
            "update 当日注目馬表示設定 set 項目名='着順   ' where 項目名='着順'");
    }

    void inDialog(const std::function<void()>& act)
    {
        // The handler must be in place before the menu item opens the dialog.
        whenDialogOpens([&](QDialog&) { act(); });
        menu("mnuDspSet");
    }

    // "hidden / shown", with a * after each selected entry.
    QString lists() const
    {
        QStringList words;
        for (const char* name : {"List2", "List1"}) {
            const auto& list = control<QListWidget>(name);
            for (int row = 0; row < list.count(); ++row)
                words += list.item(row)->text() + (list.item(row)->isSelected() ? "*" : "");
            words += "/";
        }
        // Each list is followed by a slash, and chopped(2) removes the last one with its blank.
        // With nothing hidden the text begins with the slash, as in "/ 馬番".
        return words.join(u' ').chopped(2);
    }

    void doubleClick(const QString& name, int row) const
    {
        const auto& list = control<QListWidget>(name);
        const QPoint place = list.visualItemRect(list.item(row)).center();
        // The clicks go to the viewport, because visualItemRect gives its place in viewport
        // coordinates.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, place);
    }

    QStringList table() const { return sql("select * from 当日注目馬表示設定 order by 表示順,項目名"); }
};

TEST_F(DisplaySettings, ANewTableHasEveryItemAndAnOldOneGainsTheAuthor)
{
    ASSERT_TRUE(start());
    const QStringList fresh = table();
    EXPECT_EQ(fresh.size(), 48);
    EXPECT_THAT(fresh, testing::IsSupersetOf(
                           {"勝率|14|5|T当日注目馬", "登録日時|0|10|お気に入り", "作者名|0|5|お気に入り"}));

    // A table without this row stands for an old one. The next start must add the row with the
    // values a new table has, and leave the others alone.
    sql("delete from 当日注目馬表示設定 where 項目名='作者名'");
    ASSERT_TRUE(start("/SKIP"));
    EXPECT_EQ(table(), fresh);

    // Gives each hidden item a place of its own behind the shown ones, so that all 48 columns are
    // drawn.
    sql("update 当日注目馬表示設定 set 表示順=100+rowid where 表示順=0");
    ASSERT_TRUE(start("/SKIP"));
    EXPECT_EQ(headings().size(), 48);
    EXPECT_EQ(column("作者名")[0], "山田");
    EXPECT_THAT(errorLines(), IsEmpty());
}

TEST_F(DisplaySettings, MovesWorkOnTheListsAndCancelWritesNothing)
{
    startWithFewItems();
    const QStringList former = table();
    inDialog([&] {
        EXPECT_EQ(lists(), "作者名* 総件数 / 馬番* 馬名 着順");
        // Up on the first row and Down on the last do nothing. AddIns inserts before the selected
        // shown item, Add appends, and Del appends to the hidden list. The moved item is selected
        // when it arrives among the shown ones, but not among the hidden ones. The list it left
        // selects a neighbour. The last cmdAdd finds no hidden item selected and changes nothing.
        const std::pair<const char*, const char*> steps[] = {
            {"cmdUp", "作者名* 総件数 / 馬番* 馬名 着順"},
            {"cmdDown", "作者名* 総件数 / 馬名 馬番* 着順"},
            {"cmdAddIns", "総件数* / 馬名 作者名* 馬番 着順"},
            {"cmdUp", "総件数* / 作者名* 馬名 馬番 着順"},
            {"cmdDel", "総件数* 作者名 / 馬名* 馬番 着順"},
            {"cmdAdd", "作者名* / 馬名 馬番 着順 総件数*"},
            {"cmdDown", "作者名* / 馬名 馬番 着順 総件数*"},
            {"cmdAdd", "/ 馬名 馬番 着順 総件数 作者名*"},
            {"cmdDel", "作者名 / 馬名 馬番 着順 総件数*"},
            {"cmdAdd", "作者名 / 馬名 馬番 着順 総件数*"},
        };
        for (const auto& [button, expected] : steps) {
            click(button);
            EXPECT_EQ(lists(), expected) << button;
        }
        click("cmdCan");
    });
    EXPECT_EQ(table(), former);
}

TEST_F(DisplaySettings, OkStoresTheOrderAndRedraws)
{
    startWithFewItems();
    // This stops the list from being drawn, and hiding the item is the user's way out.
    sql("update 当日注目馬表示設定 set サイズ=NULL where 項目名='馬名'");
    inDialog([&] {
        // Hiding 馬名 puts it at the end of the hidden list, so row 1 there is still 総件数 for the
        // next double click.
        doubleClick("List1", 1);
        doubleClick("List2", 1);
        click("cmdOk");
    });
    EXPECT_THAT(headings(), ElementsAre("馬番", "着順", "総件数"));
    EXPECT_THAT(sql("select 表示順 from 当日注目馬表示設定 order by 1"),
                ElementsAre("0", "0", "1", "2", "3"));

    inDialog([&] {
        // Three items are shown, so the fourth click meets an empty list. cmdAddIns then has no
        // item to insert before, and simply adds.
        for (int item = 0; item < 4; ++item)
            click("cmdDel");
        click("cmdAddIns");
        EXPECT_EQ(lists(), "馬名* 馬番 着順 総件数 / 作者名*");
        click("cmdOk");
    });
    ASSERT_TRUE(start("/SKIP"));
    EXPECT_THAT(headings(), ElementsAre("作者名"));
}

TEST_F(DisplaySettings, AFailedOkSaysSoAndChangesNothing)
{
    startWithFewItems();
    // The trigger refuses the second shown item. In SQLite, abort undoes just the statement that
    // met it, so whatever other statements wrote before has to be rolled back by the save itself.
    sql("create trigger refuse before update on 当日注目馬表示設定 when new.表示順=2 "
        "begin select raise(abort,'refused'); end");
    const QStringList former = table();
    inDialog([&] {
        click("cmdOk");
        EXPECT_TRUE(control("frmDspSet").isVisible());
    });
    EXPECT_THAT(boxes.texts(), ElementsAre(Holds("表示設定を保存できませんでした")));
    EXPECT_EQ(table(), former);
}

} // namespace
} // namespace zq::watchlist
