/*
 * Runs funFavoCreate against a demo database and compares the stored hits and the summary for each
 * horse with expected rows. A plain start() already makes one build, for 17 March 2024, so a test
 * changes the tables before it; a further build goes through build(), with its own scope or day.
 * Date conditions are checked against the same question put to the database engine. The later
 * tests break a favourite, the journal or a table, and look at what is then stored, logged and
 * shown.
 */
#include "tests/watchlist/fixture.h"

#include "platform/database/sql.h"
#include "watchlist/rules/row_contents.h"

#include <QFile>

namespace zq::watchlist {
namespace {

class Build : public ViewerTest {
protected:
    // The callback stays idle here. The test of a failed undo calls funFavoCreate directly,
    // because it needs the moment at which the callback runs.
    BuildResult build(const BuildScope& scope = {}, const QString& listDate = {})
    {
        return funFavoCreate(*viewer, scope, listDate, [](const QString&) {});
    }

    QStringList summary() const { return sql("select * from Tお気に入り該当馬 order by 競走成績キー"); }

    // Marks the stored hits, so that those of the next build stand out.
    void ageHits() const { sql("update T当日注目馬 set コメント='old'"); }
    QStringList freshHits() const
    {
        // A new hit may have NULL as its comment. "is not" counts such a row as fresh, while "<>"
        // would give NULL and drop it.
        return sql(
            "select 馬名,名称 from T当日注目馬 where コメント is not 'old' order by 競走成績キー,名称");
    }

    // A favourite for each condition, whose hits must be the runners that the engine's own condition finds.
    void expectTheHitsThatTheEngineFinds(const QList<std::pair<QString, QString>>& conditions)
    {
        QList<demo::Favourite> favourites;
        // The condition doubles as the favourite's name, so the hits of each one can be picked out
        // again below. Two equal conditions would share a name and mix their hits.
        for (const auto& [condition, engineCondition] : conditions)
            favourites.append({.name = condition, .condition = condition});
        demo::addFavourites(database, favourites);
        ASSERT_TRUE(start());

        // A condition that fails leaves no hits, which would agree with an engine condition that
        // finds no runner. The empty log rules that out.
        EXPECT_THAT(errorLines(), IsEmpty());
        for (const auto& [condition, engineCondition] : conditions)
            EXPECT_EQ(
                sql("select 馬名 from T当日注目馬 where 名称=" + db::quotedText(condition) +
                    " order by 競走成績キー"),
                sql("select 馬名 from T競走馬データ where " + engineCondition + " order by 競走成績キー"))
                << condition;
    }

    // The order matters: tests slice this list by position. The first three are race 05 at 中山, the
    // last two race 11 at 阪神, and index 4 is the one hit expected for author 佐藤 there.
    const QStringList allHits{"アオゾラ|人気馬", "アオゾラ|大穴's", "コモレビステップ|大穴's",
                              "ミナモ|人気馬", "ツキヨノパレードー|大穴's"};
};

TEST(RowContents, OnlyExactCodesAreMarks)
{
    // A code with one digit, a full-width digit, a finished mark or nothing at all is no mark.
    // Each function then gives one full-width space, hence two in the sum.
    for (const char16_t* code : {u"7", u"/", u"01", u"１", u"◎", u""})
        EXPECT_EQ(funShirushi(code) + funGekisou(code), "　　");
}

TEST(RowContents, EachCourseCodeHasItsName)
{
    const QStringList names{"札幌", "函館", "福島", "新潟", "東京", "中山", "中京", "京都", "阪神", "小倉"};
    for (int code = 1; code <= 10; ++code)
        EXPECT_EQ(funBaName(QString::asprintf("%02d", code)), names[code - 1]);
    // The code must be exactly two ASCII digits from 01 to 10: a missing zero, full-width digits
    // or a trailing blank give an empty name.
    for (const char16_t* code : {u"1", u"11", u"00", u"", u"０１", u"01 "})
        EXPECT_EQ(funBaName(code), "");
}

TEST_F(Build, WritesEveryColumnOfAHitAndTheSummary)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(hits(), allHits);
    // The bar ends the comment 軸に,最適| and also separates the columns, so two bars in a row are one
    // of each.
    EXPECT_EQ(hits("*")[0],
              "20240317|中山|05|06243A05|06243A0501|243A0501|01|アオゾラ|本命|人気馬|400|100|40|60|200|"
              "25|35|50|100|99.95|軸に,最適||◎|○|▲|注|☆|2.5|1|3.5|1.5|0|1|250|110");
    // The SQL operator || joins the five marks into one column, where a missing mark still takes a
    // full-width space. mid(2) leaves out the two hits of アオゾラ. A horse without a result has NULL
    // as its 着順 but 0, not NULL, for both payouts.
    EXPECT_THAT(
        hits("騎手印||情報印||ＩＤＭ印||総合印||激走印,コメント,着順,単勝払戻,複勝払戻").mid(2),
        ElementsAre("△▽消　　|NULL|2|0|1980", "　　　　　|軸に,最適||NULL|0|0", "　　　　　|NULL|NULL|0|0"));
    // アオゾラ meets both favourites and still has one row, with count 2 and both names joined by a
    // comma.
    EXPECT_THAT(summary(),
                ElementsAre("06243A05|06243A0501|2|【人気馬】,【大穴's】", "06243A05|06243A0502|1|【大穴's】",
                            "09241811|0924181102|1|【人気馬】", "09241811|0924181110|1|【大穴's】"));
}

TEST_F(Build, TakesTheFirstPayoutSlotThatMatchesExactly)
{
    // Horse 01 keeps its 250, as the 999 in slot 2 comes after the slot that matched first. Its
    // place payout becomes 0, because '1' is not '01'. Horse 02 matches a win slot whose amount is
    // NULL, which gives 0, and finds its 555 in place slot 5, past a slot without a number.
    sql("update T払戻情報データ set 単勝馬番２='01',単勝払戻２=999,単勝馬番３='02',単勝払戻３=NULL,"
        "複勝馬番１='1',複勝馬番２=NULL,複勝馬番５='02',複勝払戻５=555");
    ASSERT_TRUE(start());
    EXPECT_THAT(hits("単勝払戻,複勝払戻").first(3), ElementsAre("250|0", "250|0", "0|555"));
}

TEST_F(Build, CutsTheSummaryNamesButCountsAll)
{
    sql("delete from お気に入り");
    // With brackets and comma each name takes 98 + 3 = 101 characters. The text is cut at 255,
    // which is two whole names and 53 characters of the third, yet the count remains 4.
    const demo::Favourite favourite{.name = QString(98, u'長'), .condition = "馬名='ミナモ'"};
    demo::addFavourites(database, QList<demo::Favourite>(4, favourite));
    ASSERT_TRUE(start());
    const QString name = "【" + favourite.name + "】,";
    EXPECT_THAT(summary(), ElementsAre("09241811|0924181102|4|" + name.repeated(3).left(255)));
}

TEST_F(Build, JoinsWhatAConditionNamesAndTranslatesForAPastDay)
{
    // 前走 is a table that has to be joined because the condition names it, and Like uses * as its
    // wildcard.
    demo::addFavourites(database, {{.name = "連勝", .condition = "前走.着順=1 Or 馬名 Like 'ヤマ*'"}});
    ASSERT_TRUE(start());
    EXPECT_THAT(hits().filter("連勝"), ElementsAre("ミナモ|連勝"));

    viewer->blnToday = false;
    EXPECT_TRUE(build({}, "20240310").found);
    // The build for the past day replaces the list: the hits of the 17th are gone. 連勝 now finds
    // ヤマビコ by the second half of its condition.
    EXPECT_THAT(hits("年月日,馬名,名称,着順,単勝払戻,複勝払戻"),
                ElementsAre("20240310|ハルカゼ|人気馬|1|400|150", "20240310|ヤマビコ|大穴's|9|0|0",
                            "20240310|ヤマビコ|連勝|9|0|0"));
    // A day on which nothing is found still empties both tables, so no rows of the previous day
    // remain under the new date.
    EXPECT_FALSE(build({}, "20240309").found);
    EXPECT_THAT(hits() + summary(), IsEmpty());
}

// The dates sit on the edges of the conditions. From 2021-04-01 to today is 1081 days, so DateDiff
// > 1081 leaves アオゾラ out and takes 2021-03-31, which is 1082 days back. Weekday counts Sunday as 1
// but strftime's %w counts it as 0, so a Thursday is 5 in one form and 4 in the other.
TEST_F(Build, DateConditionsFindWhatTheSameConditionsWrittenForTheEngineFind)
{
    // The same moments in a date column and, written as people write them, in a text column.
    sql("ALTER TABLE T競走馬データ ADD 生年月日 DATETIME; ALTER TABLE T競走馬データ ADD 登録日 TEXT;"
        "UPDATE T競走馬データ SET 生年月日='2021-04-01 00:00:00', 登録日='2021/4/1' WHERE 馬名='アオゾラ';"
        "UPDATE T競走馬データ SET 生年月日='2020-12-31 23:30:00', 登録日='12/31/2020 23:30' "
        "WHERE 馬名='コモレビステップ';"
        "UPDATE T競走馬データ SET 生年月日='2021-03-31 08:00:00', 登録日='2021-3-31 8:00' "
        "WHERE 馬名='ツキヨノパレードー';"
        "DELETE FROM お気に入り");
    // Today is 17 March 2024.
    const std::pair<QString, QString> forms[] = {
        {"T競走馬データ.%1>=#2021/04/01#", "生年月日 >= '2021-04-01'"},
        {"%1 < #4/1/2021#", "生年月日 < '2021-04-01'"},
        {"%1 > #2021/03/31 07:59#", "生年月日 > '2021-03-31 07:59:00'"},
        {"T競走馬データ.%1 Between #2020/01/01# And #2020/12/31 23:59:59#",
         "生年月日 BETWEEN '2020-01-01' AND '2020-12-31 23:59:59'"},
        {"Year(%1)=2021 And Month(%1)=3", "strftime('%Y-%m', 生年月日) = '2021-03'"},
        {"Day(%1)=31 And Hour(%1)>=8 And Minute(%1)=0", "strftime('%d %H:%M', 生年月日) = '31 08:00'"},
        {"Weekday(%1)=5", "strftime('%w', 生年月日) = '4'"},
        {"DateDiff('d', %1, Date()) > 1081", "julianday('2024-03-17') - julianday(date(生年月日)) > 1081"},
        {"%1 < DateAdd('m', -36, Date())", "生年月日 < '2021-03-17'"},
        {"Format(%1, 'yyyymmdd') = '20210331'", "date(生年月日) = '2021-03-31'"},
        {"DateValue(Nz(%1, '2000/1/1')) < #2021/1/1#", "coalesce(生年月日, '2000') < '2021-01-01'"},
        {"CDate(Nz(%1, '2000/1/1')) >= DateSerial(2021, 3, 31)",
         "coalesce(生年月日, '2000') >= '2021-03-31'"},
        {"%1 >= Now()", "生年月日 >= '2024-03-17'"},
        {"%1 Is Null", "生年月日 IS NULL"},
        {"IsDate(%1)", "生年月日 IS NOT NULL"},
    };
    QList<std::pair<QString, QString>> conditions;
    // Each form is tried on both columns, while the engine condition reads 生年月日 alone. The text
    // column therefore has to find the same horses however its dates are written, and a horse
    // without a date must behave alike in both.
    for (const auto& [form, engineCondition] : forms)
        for (const QString column : {"生年月日", "登録日"})
            conditions.append({form.arg(column), engineCondition});
    expectTheHitsThatTheEngineFinds(conditions);
}

// Seven days back is 10 March: 15:00 on that day is inside, 23:59 on the 9th is one minute
// outside. Now() - 7.5 reaches back to noon on the 9th and takes that horse in again.
TEST_F(Build, DaysCountedFromTodayFindWhatTheSameConditionsWrittenForTheEngineFind)
{
    // Today is 17 March 2024, and the clock stands at midnight. The runners' last outings, as a day and as a
    // moment; the last horse has none.
    sql("ALTER TABLE T競走馬データ ADD 前走日 TEXT; ALTER TABLE T競走馬データ ADD 前走日時 DATETIME;"
        "UPDATE T競走馬データ SET 前走日='20240310', 前走日時='2024-03-10 15:00:00' WHERE 馬名='アオゾラ';"
        "UPDATE T競走馬データ SET 前走日='20240309', 前走日時='2024-03-09 23:59:00' "
        "WHERE 馬名='コモレビステップ';"
        "UPDATE T競走馬データ SET 前走日='20240316', 前走日時='2024-03-16 10:00:00' WHERE 馬名='ミナモ';"
        "DELETE FROM お気に入り");
    // 年月日 is read from T番組データ, so the engine side needs a subquery for it. Int rounds down while
    // CAST cuts towards zero; the two agree here because no outing lies after today. The
    // differences are about 6.4, 7.0 and 0.6 days, which become 6, 7 and 0, so Between 1 And 7
    // takes the first two horses.
    const std::pair<QString, QString> forms[] = {
        {"年月日 >= Format(Date() - 7, 'yyyymmdd')",
         "(select 年月日 from T番組データ b where b.レースキー = T競走馬データ.レースキー) >= '20240310'"},
        {"前走日 >= Format(Date() - 7, 'yyyymmdd')", "前走日 >= '20240310'"},
        {"前走日時 >= Date() - 7", "前走日時 >= '2024-03-10'"},
        {"前走日時 > Now() - 7.5", "前走日時 > '2024-03-09 12:00:00'"},
        {"Date() - 前走日時 < 7", "julianday('2024-03-17') - julianday(前走日時) < 7"},
        {"前走日時 + 1 >= Date()", "datetime(前走日時, '+1 day') >= '2024-03-17'"},
        {"DateValue(Nz(前走日時, #2000/01/01#)) = Date() - 1", "date(前走日時) = '2024-03-16'"},
        {"Int(Date() - 前走日時) Between 1 And 7",
         "CAST(julianday('2024-03-17') - julianday(前走日時) AS INTEGER) BETWEEN 1 AND 7"},
    };
    expectTheHitsThatTheEngineFinds({std::begin(forms), std::end(forms)});
}

TEST_F(Build, ReplacesExactlyItsScope)
{
    ASSERT_TRUE(start());
    // Names are left out of this comparison: it covers the horses and their counts.
    const QStringList wholeSummary =
        sql("select 競走成績キー,お気に入り件数 from Tお気に入り該当馬 order by 1");
    // Each scope is paired with the hits it must write anew. The last group holds quotes and has
    // to be compared as plain text, so it finds no favourite.
    const std::pair<BuildScope, QStringList> cases[] = {
        {{.date = "20240317"}, allHits},
        {{.date = "20240318"}, {}},
        {{.courseCode = "09"}, allHits.mid(3)},
        {{.race = "05"}, allHits.first(3)},
        {{.group = "本命"}, allHits.filter("人気馬")},
        {{.name = "大穴's"}, allHits.filter("大穴")},
        {{.race = "11", .author = "佐藤"}, {allHits[4]}},
        {{.group = "' OR ''='"}, {}},
    };
    for (const auto& [scope, rebuilt] : cases) {
        // Without this mark a build that did nothing would pass, since the list looks the same
        // before and after. Fresh rows show what was rewritten, and the full list shows that
        // nothing was doubled or lost, even when the scope found nothing.
        ageHits();
        EXPECT_EQ(build(scope).found, !rebuilt.isEmpty());
        EXPECT_EQ(freshHits(), rebuilt);
        EXPECT_EQ(hits(), allHits);
        EXPECT_EQ(sql("select 競走成績キー,お気に入り件数 from Tお気に入り該当馬 order by 1"), wholeSummary);
    }
}

TEST_F(Build, ARaceKeyIsTheWholeScope)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(start("/RKEY=09241811 /SKIP"));
    ageHits();
    // Race 05 and group 本命 are ignored while a race key is set: both hits of race 09241811 are
    // rewritten, although one belongs to another group.
    EXPECT_TRUE(build({.race = "05", .group = "本命"}).found);
    EXPECT_EQ(freshHits(), allHits.mid(3));
    EXPECT_EQ(hits(), allHits);

    viewer->blnToday = false;
    // Unlike a build for a whole day, one for a race key that finds nothing leaves the stored list
    // as it was.
    EXPECT_FALSE(build({}, "20240310").found);
    EXPECT_EQ(hits(), allHits);

    viewer->switches.strRKey = "06243801";
    // The first round adds the hits of a race from another day to the list. The second has to
    // replace those rows, not add them again.
    for (int round = 0; round < 2; ++round)
        EXPECT_TRUE(build({}, "20240310").found);
    EXPECT_EQ(hits(), (QStringList{"ハルカゼ|人気馬", "ヤマビコ|大穴's"} + allHits));
}

TEST_F(Build, WithoutPreRaceDataUsesTheOtherFavourites)
{
    // Emptying お気に入り proves that the hits come from the other table. The favourite flagged with -1
    // gets the notice as its comment, the other a single space.
    sql("update お気に入り直前なし set 直前省略有無=-1 where 名称='人気馬'; delete from お気に入り");
    ASSERT_TRUE(start("/CHOKUNASI"));
    EXPECT_THAT(hits("名称,コメント").first(2), ElementsAre("人気馬|【直前省略モード】", "大穴's| "));
}

TEST_F(Build, ABrokenFavouriteCostsOnlyItsOwnRows)
{
    // In turn: no condition, an unknown table, an unfinished comparison, brackets that close what
    // the condition did not open, a second statement, and a conversion that fails on the data.
    const QStringList conditions{
        "", "T無い表.列=1", "馬番=", "1=1) OR (1=1", "1=1; DELETE FROM 色設定", "CLng(馬名)>0"};
    for (const QString& condition : conditions)
        demo::addFavourites(database, {{.name = "壊", .condition = condition}});
    // This puts a sound favourite behind the broken ones in the table's row order, so its hits
    // show that the build goes on after a failure.
    sql("update お気に入り set rowid=100 where 名称='人気馬'");
    ASSERT_TRUE(start());
    EXPECT_TRUE(build({.race = "05"}).found);

    EXPECT_EQ(hits(), allHits);
    // The row is still there, so the DELETE inside the condition was not carried out.
    EXPECT_EQ(sql("select * from 色設定").size(), 1);
    // Six broken favourites, each logged by the build at the start and by the one for race 05,
    // make 12 lines. No message box interrupts either build.
    EXPECT_EQ(
        errorLines()
            .filter("【壊】作成中エラーにエラーがありました。このお気に入りを削除して再度実行して下さい")
            .size(),
        2 * conditions.size());
    EXPECT_THAT(boxes.shown, IsEmpty());
}

// The search is read as the hits are written, so it can fail when some of them are in the table.
TEST_F(Build, ASearchThatFailsOnALaterRowTakesItsHitsWithIt)
{
    // Horses 01 and 02 give 1/-9 and 1/-8, which are hits, and horse 10 divides by zero. Hits of
    // this favourite are thus written before its search fails, and they have to be taken back.
    demo::addFavourites(database, {{.name = "壊", .condition = "1/(CLng(馬番)-10)<>0"}});
    ASSERT_TRUE(start());
    EXPECT_TRUE(build().found);

    EXPECT_EQ(hits(), allHits);
    // One for the build at the start, one for this.
    EXPECT_THAT(errorLines().filter(
                    "【壊】作成中エラーにエラーがありました。このお気に入りを削除して再度実行して下さい"),
                SizeIs(2));
    EXPECT_THAT(boxes.shown, IsEmpty());
}

TEST_F(Build, AFavouriteWhoseHitsCannotBeUndoneFailsTheWholeBuild)
{
    ASSERT_TRUE(start());
    sql("delete from T当日注目馬; delete from お気に入り");
    demo::addFavourites(database, {{.name = "壊", .condition = "1/(CLng(馬番)-10)<>0"}});
    // The disk loses what would undo the favourite's first hit, as its failure is logged.
    const auto armed = std::make_shared<bool>(false);
    // The window was made from the old viewer, so it has to go before that viewer is replaced.
    window.reset();
    viewer = std::make_unique<Viewer>(boxes, home.path(), [armed, journal = database + "-journal"] {
        // The viewer's clock serves as the hook: it is read when the failure is logged, which is
        // before the undo. std::exchange disarms it, so the journal is emptied once and later
        // readings of the clock do no harm.
        if (std::exchange(*armed, false))
            QFile::resize(journal, 0);
        return QDate(2024, 3, 17).startOfDay();
    });
    window = Main(*viewer, "/SKIP");
    ASSERT_TRUE(window);

    // Race 11 has horses 02 and 10: the first becomes a hit, the second makes the search fail. The
    // callback arms the hook during the build, so earlier log entries cannot set it off.
    const BuildResult failed =
        funFavoCreate(*viewer, {.race = "11"}, {}, [&](const QString&) { *armed = true; });
    ASSERT_TRUE(failed.failure);
    EXPECT_EQ(failed.failure->number(), errors::DiskFailure);
    EXPECT_THAT(errorLines().back(), Holds("funFavoCreate|ERROR|3043|"));
    EXPECT_THAT(hits(), IsEmpty());

    // What the failed undo left behind reaches no later list.
    sql("update お気に入り set ＷＨＥＲＥ文='1=1'");
    // The condition now matches every runner. Since just race 05 is built, a hit of race 11 here
    // could only be a remnant of the failed build.
    EXPECT_TRUE(build({.race = "05"}).found);
    EXPECT_THAT(hits(), ElementsAre("アオゾラ|壊", "コモレビステップ|壊"));
}

TEST_F(Build, AFailureKeepsTheFormerListAndIsShown)
{
    ASSERT_TRUE(start());
    ageHits();
    const QStringList former = hits("*") + summary();
    // Runs a menu item that must fail: one box, the error number in the last log line, and both
    // tables unchanged. The comment "old" on all five rows shows that no hit was replaced by an
    // equal new one.
    const auto expectFailure = [&](const QString& item, int number) {
        boxes.shown.clear();
        menu(item);
        EXPECT_THAT(boxes.texts(), ElementsAre(Holds("作成できませんでした")));
        EXPECT_THAT(errorLines().back(), Holds(QString("funFavoCreate|ERROR|%1|").arg(number)));
        EXPECT_EQ(hits("*") + summary(), former);
        EXPECT_EQ(column("コメント"), QStringList(5, "old"));
    };

    {
        // The block ends the foreign lock before the next update, which would otherwise meet it
        // too.
        const test::ForeignLock reader(database, test::ForeignLock::Kind::Reading);
        expectFailure("mnuUpdateAll", errors::DatabaseLocked);
    }
    // The first favourite's hits are written by the time this is met.
    sql("update T払戻情報データ set 複勝払戻２='x'");
    expectFailure("mnuUpdatePart", errors::TypeMismatch);
}

TEST_F(Build, ATableThatCannotBeOpenedIsReportedWithItsQuery)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(test::errorOf([&] { viewer->dbAnalyze.TBOpn("select * from 無"); }), errors::NoSuchTable);
    EXPECT_EQ(
        test::errorOf([&] { viewer->dbAnalyze.TBOpn("select * from お気に入り where 名称 like '[z-'"); }),
        errors::InvalidPattern);
    // Both lines come from the first call: the error, then the same number with the query. The
    // invalid pattern is thrown to the caller without a line of its own.
    EXPECT_THAT(errorLines(), ElementsAre(Holds("TBOpn|ERROR|3078|"), "TBOpn|ERROR|3078|select * from 無"));
}

} // namespace
} // namespace zq::watchlist
