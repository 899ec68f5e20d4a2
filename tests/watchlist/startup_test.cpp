/*
 * Tests what happens between the command line and the first shown list: reading the switches,
 * building or keeping the stored hits, logging, and giving up when the database or settings are
 * unusable. Many tests call start several times on the same home folder, so a later start meets
 * the list, settings and log that the earlier ones left. Recorded boxes and error lines add up in
 * the same way, which is why some checks skip the first entries.
 */
#include "tests/watchlist/fixture.h"

#include <QFile>
#include <QLabel>

namespace zq::watchlist {
namespace {

using StartUp = ViewerTest;

const QString question = "既に当日注目馬は作成済です。再作成しますか？";

TEST(SwitchesTest, CountAnywhereInAnyCaseAndWidth)
{
    // The first switch follows a letter and is in lower case, the second is in full-width
    // characters, and /skipped counts because it begins with /SKIP. The key 06243A05 yields the
    // venue 中山 from its first two characters and the race 05 from its last two.
    const Switches all = parseSwitches("x/chokunasi ／ＲＫＥＹ＝06243A05 /skipped");
    EXPECT_TRUE(all.blnChokuNashi && all.skipBuild);
    EXPECT_THAT((QStringList{all.strRKey, all.strRKeyBa, all.strRKeyR}),
                ElementsAre("06243A05", "中山", "05"));

    // An empty key, a key after a space and words without a slash all leave the switches unset.
    for (const char* line : {"/RKEY=", "/RKEY= 06243A05", "SKIP CHOKUNASI"}) {
        const Switches none = parseSwitches(line);
        EXPECT_FALSE(none.blnChokuNashi || none.skipBuild) << line;
        EXPECT_EQ(none.strRKey + none.strRKeyBa + none.strRKeyR, "") << line;
    }
}

TEST_F(StartUp, BuildsAStaleListUnaskedAndLogsItsSteps)
{
    ASSERT_TRUE(start());
    EXPECT_THAT(boxes.shown, IsEmpty());
    EXPECT_EQ(column("馬名").size(), 5);
    EXPECT_EQ(window->windowTitle(), "当日注目馬");
    // ElementsAre also fixes the number of lines, so a step logged twice or an extra error fails
    // here.
    EXPECT_THAT(
        home.logLines(),
        ElementsAre(Holds("Main|INFO|0|起動しました(Version "), "funFavoCreate|INFO|0|当日注目馬作成開始",
                    "funFavoCreate|INFO|0|旧データ削除完了", "funFavoCreate|INFO|0|当日注目馬一覧作成完了",
                    "funFavoCreate|INFO|0|お気に入り該当馬作成完了", "Main|INFO|0|オプションボタン設定完了",
                    "Main|INFO|0|一覧表示完了"));
    EXPECT_THAT(home.readText("Zq.log"), Holds("\twatchlist_test\tfrmZqWatchlist\tMain\t"));
}

TEST_F(StartUp, AsksBeforeRebuildingACurrentList)
{
    ASSERT_TRUE(start());
    // Removes two of the five hits as a marker: three rows mean that the stored list was kept,
    // five that it was rebuilt.
    sql("delete from T当日注目馬 where 名称='人気馬'");

    ASSERT_TRUE(start("/SKIP"));
    EXPECT_THAT(boxes.shown, IsEmpty());

    boxes.answer = [](const Message&) { return Answer::No; };
    ASSERT_TRUE(start());
    ASSERT_THAT(boxes.texts(), ElementsAre(question));
    EXPECT_TRUE(boxes.shown[0].systemModal && boxes.shown[0].buttons == Message::Buttons::YesNo);
    EXPECT_EQ(column("馬名").size(), 3);

    boxes.answer = [](const Message&) { return Answer::Yes; };
    ASSERT_TRUE(start());
    EXPECT_EQ(column("馬名").size(), 5);
}

TEST_F(StartUp, GoesOnWithoutHits)
{
    // With no race data at all, even a list that was never built counts as current, so the
    // question comes before the message about no hits.
    sql("delete from T番組データ");
    boxes.answer = [](const Message&) { return Answer::Yes; };
    ASSERT_TRUE(start());
    EXPECT_THAT(boxes.texts(), ElementsAre(question, "当日注目馬は１件もありません"));
    EXPECT_EQ(headings().size(), 25);
    EXPECT_FALSE(control("optBa(1)").isVisible());
    EXPECT_THAT(errorLines(), IsEmpty());
}

TEST_F(StartUp, EndsWithoutAUsableDatabase)
{
    sql("delete from 色設定");
    EXPECT_FALSE(start());
    // The next starts add to the same log, so the later checks skip one line and then three.
    EXPECT_THAT(errorLines(), ElementsAre(Holds("Main|ERROR|3021|")));

    home.writeText("ZiZareriv.mdb", QString(4096, u'x'));
    EXPECT_FALSE(start());
    EXPECT_THAT(errorLines().mid(1), ElementsAre(Holds("DBOpn|ERROR|3343|"), Holds("Main|ERROR|91|")));
    EXPECT_THAT(boxes.shown, IsEmpty());

    const QString missing =
        "ZiZareriv.mdbが存在しないため処理を中止します。一度ＺｑＡを起動後再度行って下さい";
    QFile::remove(database);
    EXPECT_FALSE(start());
    // SQLite can create a missing file when it opens one, so the test makes sure that no empty
    // database is left behind.
    EXPECT_FALSE(QFile::exists(database));
    QFile::remove(home.path("ZiZareriv.ini"));
    EXPECT_FALSE(start());
    // A missing database and missing settings show the same message, but only the missing settings
    // add an error line.
    EXPECT_THAT(boxes.texts(), ElementsAre(missing, missing));
    EXPECT_THAT(errorLines().mid(3), ElementsAre(Holds("subIniGetAll|ERROR|53|")));
}

TEST_F(StartUp, GivesUpOnALockedDatabaseWithOneReport)
{
    // The lock is held until the end of the test, so the start cannot get past it by waiting.
    const test::ForeignLock lock(database, test::ForeignLock::Kind::Exclusive);
    EXPECT_FALSE(start());
    EXPECT_THAT(errorLines(), ElementsAre(Holds("DBOpn|ERROR|30"), Holds("Main|ERROR|91|")));
}

TEST_F(StartUp, TakesTheLogFromTheSettingsEvenWithABadLimit)
{
    home.writeText("QELTA.INI", "[FILENAME]\r\nLOGDAT=other.log\r\nLOGMAX=abc\r\n");
    ASSERT_TRUE(start());
    // The error about the limit is already in other.log, so the file name takes effect even though
    // the limit beside it is unusable.
    EXPECT_THAT(home.logLines("other.log").value(0), Holds("GetIniFile|ERROR|13|"));

    home.writeText("QELTA.INI", "[FILENAME]\r\nLOGMAX=1\r\n");
    ASSERT_TRUE(start("/SKIP"));
    // With a limit of one line, only the last line of the start is kept.
    EXPECT_THAT(home.logLines(), ElementsAre("Main|INFO|0|一覧表示完了"));
}

// Collects the texts that the progress label really painted.
class PaintedProgress final : public QObject {
public:
    // A filter on the application sees the events of every widget, so it also catches a start-up
    // window that does not exist yet.
    PaintedProgress() { qApp->installEventFilter(this); }

    QStringList texts;

private:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* label = qobject_cast<QLabel*>(object);
        // Repaints of the same text are taken as one entry. A text that returns after another one
        // is listed again, as happens with 人気馬 in the test below.
        if (event->type() == QEvent::Paint && label && label->objectName() == "Label2" &&
            label->window()->objectName() == "frmZqStartUp" && !texts.endsWith(label->text()))
            texts += label->text();
        // The event goes on to its widget, so watching changes nothing.
        return false;
    }
};

TEST_F(StartUp, PaintsItsProgressAndThenLeavesOnlyTheMainWindow)
{
    const PaintedProgress painted;
    ASSERT_TRUE(start());
    pickDay(10);
    // The first four texts belong to the start and the last three to the picked day. The favourite
    // 全馬 is not shown and gets no text.
    EXPECT_THAT(painted.texts, ElementsAre("当日注目馬一覧作成中です", "当日注目馬【人気馬】作成中",
                                           "当日注目馬【大穴's】作成中", "当日注目馬一覧作成完了。表示準備中",
                                           "2024/03/10分のお気に入り一覧作成中です",
                                           "当日注目馬【人気馬】作成中", "当日注目馬【大穴's】作成中"));
    for (const QWidget* other : QApplication::topLevelWidgets())
        EXPECT_EQ(other->isVisible(), other == window.get()) << other->objectName();
}

} // namespace
} // namespace zq::watchlist
