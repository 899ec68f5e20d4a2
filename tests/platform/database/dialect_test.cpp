#include "platform/database/sql.h"
#include "tests/platform/database/fixture.h"

namespace zq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Dialect : RacingFile {
    // The value, or "error N".
    QString evaluate(const QString& expression) const
    {
        QString value;
        const int error = errorOf([&] { value = query("SELECT " + expression + " FROM レース").front(); });
        return error != 0 ? "error " + QString::number(error) : value;
    }

    QString horsesWhere(const QString& condition) const
    {
        return query("SELECT 馬番 FROM 馬 WHERE " + db::enclosedCondition(condition)).join(u' ');
    }

    void expectValues(std::initializer_list<std::pair<const char*, const char*>> cases) const
    {
        for (const auto& [expression, value] : cases)
            EXPECT_EQ(evaluate(expression), value) << expression;
    }
};

TEST_F(Dialect, OperatorsHaveTheirAccessMeaning)
{
    expectValues({
        {"7/2", "3.5"},
        {"1/0", "error 11"},
        {"Null/0", "Null"},
        {R"(7.5\2)", "4"},
        {R"(-7\2)", "-3"},
        {"-7 Mod 2", "-1"},
        {"6.5 Mod 4", "2"},
        {"1 Mod 0.4", "error 11"},
        {R"(9\2*2)", "2"},
        {R"(1+11 Mod 8\2)", "4"},
        {"10-(3-1)-2*(1+1)", "4"},
        {"1--1", "2"},
        {".5e1", "5"},
        {"'a' & \"b\"\"\" & 1+2 & Null", "ab\"3"},
        {"Null & Null", "Null"},
        {"'1'+'2'", "12"},
        {"'1'+2", "3"},
        {"'1'+Null", "Null"},
        {"'x'*2", "error 13"},
        {"(1=1)+(2>1)+True", "-3"},
        {"Not 1=2 And 0 Or 1 & 2='12'", "True"},
        {"(Not 1)=0", "True"},
        {"Null=Null", "Null"},
        {"Null And False", "False"},
        {"'a'='A' Or 'a'='ａ' Or 'a'='a '", "False"},
        {"5 Between 9 And 1", "True"},
        {"5 Not Between 1 And Null", "Null"},
        {"3 Not In (1, Null)", "Null"},
        {"発走 & ''", "2026/05/03 15:40:00"},
        {"発走 > '2026/5/3 9:00'", "True"},
        {"発走*1", "error 13"},
        {"2^10", "1024"},
        {"-2^2", "-4"},
        {"2^3^2", "64"},
        {"2^-1 * 2", "1"},
        {"'9'^0.5", "3"},
        {"(-8)^(1/3)", "error 5"},
        {"Null^2", "Null"},
        {"True Xor False", "True"},
        {"1=1 Xor 'a'='b'", "True"},
        {"0 Xor Null", "Null"},
        {"True Or True Xor True", "False"},
        {"1=1 Xor 1=2 And 1=1", "True"},
        {"1e308*10", "error 6"},
        {"1e308*10*0", "error 6"},
        {"-1e308-1e308", "error 6"},
        {"'1e308'+1e308", "error 6"},
        {"1e308/0.5", "error 6"},
        {"10^309", "error 6"},
        {"CDbl('1e308')*2", "error 6"},
    });
    // Longer than one call of the engine can take.
    EXPECT_EQ(evaluate(QStringList(300, "'a'").join(" & ") + " & Null & 1"), QString(300, u'a') + u'1');
}

TEST_F(Dialect, FunctionsHaveTheirAccessMeaning)
{
    expectValues({
        {"Left('東京都',2) & Right('東京都',1) & Mid('東京都',2) & Mid('東京都',2,1)", "東京都京都京"},
        {"Left('abc',0) & Right('abc',0) & Mid('abc',9) & Mid('abc',1,0) & Right('abc',9)", "abc"},
        {"Left(12345,1+1) & Right('abc',1.5) & Mid('abc',1+1,'1')", "12bcb"},
        {"Left(Null,1+1)", "Null"},
        {"Left('a',-1)", "error 5"},
        {"Mid('a',0)", "error 5"},
        {"Right('a',Null)", "error 94"},
        {"Len('ｶﾞ馬') & Len(1.50) & Len(Null)", "33"},
        {"InStr('xｶﾞＡ','a') & InStr(3,'abab','A') & InStr(1,'aA','A',0) & InStr('a','b')", "4320"},
        {"InStr('','') & InStr('a','') & InStr(Null,'a')", "01"},
        {"'<' & Trim(' a b ') & Trim('\u3000 ｶ\u3000') & Trim(Null) & '>'", "<a bｶ>"},
        {"Val(' 1 2.5kg') & Val('x') & Val('-.5e1') & Val('&HFFFF')", "12.50-5-1"},
        {"Val(Null)", "error 94"},
        {"CInt(2.5) & CInt('3.5') & CLng(True) & CDbl('1.50') & CStr(0.1+0.2)", "24-11.50.3"},
        {"CInt(32768)", "error 6"},
        {"CLng('')", "error 13"},
        {"CStr(Null)", "error 94"},
        {"Int(-1.5) & Abs(-2) & Abs('-3') & Int(Null) & Abs(Null)", "-223"},
        {"IIf(Null,1,2) & IIf(1=1,'y',1/0) & IIf(0,1)", "2y"},
        {"IIf(1,1=1,5)", "-1"},
        {"IIf(1,'05',0)=5", "True"},
        {"IsNull(Null) And Not IsNull('')", "True"},
        {"'<' & Nz(Null) & Nz(Null,4) & Nz(5,4)", "<45"},
        {"Round(2.5) & Round(3.5) & Round(-2.5) & Round(0.125,2) & Round(0.375,2) & Round(1.23456,3)",
         "24-20.120.381.235"},
        {"Round('2.5') & Round(7,2) & Round(Null) & Round(Null,1)", "27"},
        {"Round(1.5,-1)", "error 5"},
        {"Round(1.5,Null)", "error 94"},
        {"Fix(-8.4) & Fix(8.7) & Fix('-0.5') & Int(-8.4) & Fix(Null)", "-880-9"},
        {"UCase('abｃ ß ｶﾞ') & LCase('ÀＢc1')", "ABＣ ß ｶﾞàｂc1"},
        {"UCase(Null) & LCase(Null) & UCase(12)", "12"},
    });
}

TEST_F(Dialect, DatesHaveTheirAccessMeaning)
{
    // 発走 is 3 May 2026 15:40, a Sunday, and today is 4 May 2026.
    expectValues({
        {"#2021/04/01#", "2021/04/01"},
        {"#4/1/2021#", "2021/04/01"},
        {"#2021/04/01 15:30#", "2021/04/01 15:30:00"},
        {"#2021-4-1 9:05:07#", "2021/04/01 9:05:07"},
        {"#2021/02/29#", "error 3075"},
        {"Date() & ' ' & Now()", "2026/05/04 2026/05/04 9:30:15"},
        {"Now() > Date() And Now() = Now()", "True"},
        {"Year(発走) & '/' & Month(発走) & '/' & Day(発走) & ' ' & Hour(発走) & ':' & Minute(発走)",
         "2026/5/3 15:40"},
        {"Year(発走) + 1", "2027"},
        {"Year('2021/4/1') & Month('12/31/2020') & Day(#2021/04/01#)", "2021121"},
        {"Weekday(発走) & Weekday(発走,2) & Weekday(#2021/04/01#) & Weekday(#2021/04/01#,0) & "
         "Weekday(発走,7)",
         "17552"},
        {"Year(Null) & Month(Null) & Day(Null) & Weekday(Null) & Hour(Null) & Minute(Null)", "Null"},
        {"Year('x')", "error 13"},
        {"Year(2021)", "error 13"},
        {"Month(True)", "error 13"},
        {"DateValue(#2026/05/03 15:40#) & ' ' & DateValue('2021/4/1 15:30')", "2026/05/03 2021/04/01"},
        {"DateValue(Null)", "error 94"},
        {"CDate('4/1/2021 9:05') & ' ' & CDate(#2021/4/1#)", "2021/04/01 9:05:00 2021/04/01"},
        {"CDate(Null)", "error 94"},
        {"CDate('2021/4/31')", "error 13"},
        {"CDate(44287)", "error 13"},
        {"DateSerial(2021,4,1) & ' ' & DateSerial(2021,13,0) & ' ' & DateSerial(21,2,29)",
         "2021/04/01 2021/12/31 2021/03/01"},
        {"DateSerial(29,1,1) & ' ' & DateSerial(30,1,1) & ' ' & DateSerial(2021,0,1)",
         "2029/01/01 1930/01/01 2020/12/01"},
        {"DateSerial(Null,1,1)", "error 94"},
        {"DateSerial(10000,1,1)", "error 5"},
        {"DateAdd('m',1,#2021/01/31#) & ' ' & DateAdd('yyyy',-1,#2020/02/29 12:00#)",
         "2021/02/28 2019/02/28 12:00:00"},
        {"DateAdd('q',1,'2021/11/30') & ' ' & DateAdd('ww',2,#2021/04/01#) & ' ' & "
         "DateAdd('d',-1,#2021/03/01#)",
         "2022/02/28 2021/04/15 2021/02/28"},
        {"DateAdd('h',25,発走) & ' ' & DateAdd('N',-41,発走) & ' ' & DateAdd('s',30,#2021/04/01 23:59:30#)",
         "2026/05/04 16:40:00 2026/05/03 14:59:00 2021/04/02"},
        {"DateAdd('d',1,Null)", "Null"},
        {"DateAdd('d',Null,発走)", "error 94"},
        {"DateAdd('x',1,発走)", "error 5"},
        {"DateAdd('yyyy',1,#9999/06/01#)", "error 5"},
        {"DateDiff('d',#2021/04/01 23:00#,#2021/04/02 01:00#) & DateDiff('d',#2021/04/02#,#2021/04/01 "
         "23:00#)",
         "1-1"},
        {"DateDiff('yyyy',#2020/12/31#,発走) & DateDiff('m','2021/1/31','2021/2/1') & "
         "DateDiff('q',#2021/3/31#,"
         "#2021/4/1#)",
         "611"},
        {"DateDiff('w',#2021/04/01#,#2021/04/14#) & DateDiff('w',#2021/04/01#,#2021/04/15#) & "
         "DateDiff('w',#2021/04/14#,#2021/04/01#)",
         "12-1"},
        {"DateDiff('ww',#2021/04/03#,#2021/04/04#) & DateDiff('ww',#2021/04/04#,#2021/04/10#) & "
         "DateDiff('ww',#2021/04/04#,#2021/04/05#,2)",
         "101"},
        {"DateDiff('h',#2021/4/1 10:59#,#2021/4/1 11:00#) & DateDiff('n',発走,#2026/05/03 15:00#)", "1-40"},
        {"DateDiff('s',Date(),Now())", "34215"},
        {"DateDiff('h',Null,発走) & DateDiff('h',発走,Null)", "Null"},
        {"DateDiff(Null,発走,発走)", "error 94"},
        {"IsDate('2021/02/29') & IsDate('2020/02/29') & IsDate(発走) & IsDate(Null) & IsDate(5) & "
         "IsDate('x')",
         "0-1-1000"},
        {"Format(発走,'yyyy/mm/dd') & ' ' & Format(発走,'hh:nn') & ' ' & Format(発走,'yyyymmdd')",
         "2026/05/03 15:40 20260503"},
        {"Format('2021/4/1','yyyy-mm-dd') & ' ' & Format(#2021/04/01 9:05#,'YY/M/D h:mm')",
         "2021-04-01 21/4/1 9:05"},
        {"Format(Null,'yyyymmdd')", "Null"},
        {"Format('未定','yyyymmdd')", "未定"},
        {"Format(発走,'mmm')", "error 5"},
        {"Format(1,'yyyy')", "error 13"},
        {"発走 > #2026/05/03# And 発走 < #5/3/2026 15:41#", "True"},
        {"発走 Between #2026/1/1# And #2026/5/3#", "False"},
        {"発走 In (#2026/5/3 15:40#, Null)", "True"},
        {"'2021/4/1' = #2021/04/01#", "True"},
        {"発走 > 5", "error 13"},
    });
}

TEST_F(Dialect, DaysAddToDatesAndDatesSubtractToDays)
{
    // 発走 is 3 May 2026 15:40, and now is 4 May 2026 9:30:15.
    expectValues({
        {"Date() - 7", "2026/04/27"},
        {"Date() + 1 & ' ' & 1 + Date() & ' ' & Date() - -1", "2026/05/05 2026/05/05 2026/05/05"},
        {"Now() - 1", "2026/05/03 9:30:15"},
        {"発走 + 1", "2026/05/04 15:40:00"},
        {"発走 - 0.5 & ' ' & 発走 + 1.25", "2026/05/03 3:40:00 2026/05/04 21:40:00"},
        {"Date() + 1/3", "2026/05/04 8:00:00"},
        {"CDate('2021/04/01') + 1", "2021/04/02"},
        {"#2021/03/01# - 1 & ' ' & #2024/02/28# + 1 & ' ' & #2021/12/31# + 1",
         "2021/02/28 2024/02/29 2022/01/01"},
        {"Date() - #2026/12/01# & ' ' & #2026/12/01# - Date()", "-211 211"},
        {"#2026/05/03 18:00# - #2026/05/03 6:00# & ' ' & Date() - #2026/05/02 12:00#", "0.5 1.5"},
        {"Now() - Date() > 0.396 And Now() - Date() < 0.397", "True"},
        {"Date() - 発走 < 1 And Date() - 7 < 発走", "True"},
        {"Format(Date() - 7, 'yyyymmdd')", "20260427"},
        {"Year(Date() + 365) & Weekday(Date() - 1) & DateDiff('d', Date() - 7, Date())", "202717"},
        {"Date() + '2'", "2026/05/06"},
        {"Date() + 'x'", "error 13"},
        {"Date() + Null & Null + Date() & Date() - Null & Null - Date()", "Null"},
        // Where Access would compute with a date's serial number, the date is refused.
        {"発走 + 発走", "error 13"},
        {"5 - 発走", "error 13"},
        {"発走 * 2", "error 13"},
        {"-発走", "error 13"},
        {"#9999/12/31# + 1", "error 5"},
        {"#0100/01/01# - 1", "error 5"},
        {"Date() + 1e300", "error 5"},
    });
    EXPECT_EQ(
        database.openReadOnly("SELECT #2021/04/02# - #2021/04/01# AS 日数 FROM レース").fields()[0].type,
        db::FieldType::Double);
}

TEST_F(Dialect, LikeIgnoresCaseAndWidth)
{
    expectValues({
        {"'05261111' Like '05*11'", "True"},
        {"'ｶﾞンマＡ' Like 'ガ?ﾏa'", "True"},
        {"'a７' Like '[A-C]#'", "True"},
        {"'b' Like '[!a-c]'", "False"},
        {"'*-?' Like '[*][a-][]?'", "True"},
        {"'ab' Like 'a%' Or 'ab' Like 'a_' Or 'ab' Like 'a＊'", "False"},
        {"'aab' Like '*ab*' And '' Like '*' And 12 Like '1#'", "True"},
        {"Null Not Like '*'", "Null"},
        {"Null Like '[a'", "error 93"},
        {"'a' Like '[z-' & 'a]'", "error 93"},
        {"Len('ﾌﾞﾗｯｸ')", "5"},
        {R"('ﾌﾞﾗｯｸ' Like '?????')", "True"},
        {R"('ﾌﾞﾗｯｸ' Like '????')", "False"},
        {"'ﾌﾞﾗｯｸ' Like 'ブラック' And 'ブラック' Like 'ﾌﾞﾗｯｸ' And 'ﾌﾞﾗｯｸ' Like 'ﾌ?ﾗ*'", "True"},
        {"'ﾌﾞﾗｯｸ' Like '[ブ]ﾗｯｸ' And 'ﾌﾞﾗｯｸ' Like '[!a]?ﾗｯｸ'", "True"},
        {"'ﾌﾞﾗｯｸ' Like '[!a]ﾗｯｸ' Or 'ﾌﾞﾗｯｸ' Like '?ﾗｯｸ'", "False"},
        {"'ｶﾞ1' Like '?#' Or 'ｶﾞ1' Like '*?#?'", "False"},
        {"'ｶﾞ1' Like '??#' And 'ｶﾞ1' Like 'ｶ*#'", "True"},
    });
    EXPECT_EQ(evaluate(db::quotedText(QString(5000, u'a')) + " Like '" + QString("*a").repeated(50) + "b'"),
              "False");
}

TEST_F(Dialect, SavedConditionsFindTheirRows)
{
    QString longChain = "着順=1";
    for (int i = 100; i < 400; ++i)
        longChain += " Or 着順=" + QString::number(i);

    const std::pair<QString, const char*> cases[] = {
        {"表示=True", "01 10"},
        {"Not 表示", "02"},
        {"オッズ=12.3", "01"},
        {"オッズ & ''='2'", "02"},
        {"馬番<3", "01 02"},
        {"着順 In ('01', 5)", "02"},
        {"((([馬].[着順]) Is Null))\u3000ＯＲ [馬]![1着件数]>2", "02 10"},
        {"馬.1着件数=1 And Nz(着順)=0", "10"},
        {"馬名=\"O'Hara\" And 馬名='O''Hara'", "10"},
        {"馬番 In (SELECT R FROM レース)", "01"},
        {"着順 In (SELECT r FROM レース AS 他 WHERE 他.レースキー <> 馬.レースキー)", "02"},
        {"馬名 <> 'Left(x) & [y] Mod ?;'", "01 02 10"},
        {longChain, "02"},
    };
    for (const auto& [condition, horses] : cases)
        EXPECT_EQ(horsesWhere(condition), horses) << condition;
}

TEST_F(Dialect, WhatAnotherProgramStoredKeepsItsMeaning)
{
    sqlite(path, R"(
        CREATE TABLE 他 (行 INTEGER, 数 SHORT, 可 BIT, 日 DATETIME, 大 BIGINT, 無, 名 TEXT COLLATE NOCASE, 変 LONG);
        INSERT INTO 他 VALUES (1, '3', TRUE, '2026-05-03', 5, 5, 'a', 1),
                              (2, '1,200', 'False', '2026-05-03T09:00', 10, 10, 'A', '取消'),
                              (3, '', '', '', '', '05', '', '');
        CREATE VIEW 計算 AS SELECT *, 行 > 1 AS 後, '0' || 行 AS 字 FROM 他)");
    const auto rowsWhere = [&](const QString& condition) {
        return query("SELECT 行 FROM 計算 WHERE " + condition).join(u' ');
    };
    const std::pair<const char*, const char*> cases[] = {
        {"数 > 5", "2"},
        {"数 + 1 = 1201", "2"},
        {"Not 数 = 3", "2"},
        {"数 Is Null And IsNull(日) And IsNull(Len(数)) And Nz(数, 7) = 7", "3"},
        {"可 = True", "1"},
        {"Not 可", "2"},
        {"日 = '2026/5/3'", "1"},
        {"日 < '2026/5/3 12:00'", "1 2"},
        {"大 > '9'", "2"},
        {"無 > '9'", "2"},
        {"無 In ('05', 'x')", "1 3"},
        {"'05' In (SELECT 無 FROM 他 WHERE 他.行 = 計算.行 + 1)", "2"},
        {"名 = 'a'", "1"},
        {"行 In (SELECT 行 FROM 他 WHERE 名 = 'a')", "1"},
        {"後 = True", "2 3"},
        {"字 + 字 = '0101' And 無 + 無 = 10", "1"},
        {"変 Like '取*'", "2"},
        {"True ORDER BY 行 = 2, 変 DESC", "2 3 1"},
    };
    for (const auto& [condition, rows] : cases)
        EXPECT_EQ(rowsWhere(condition), rows) << condition;
    EXPECT_EQ(errorOf([&] { rowsWhere("変 > 5"); }), errors::FieldConversion);
    EXPECT_THAT(query("SELECT 変 FROM 他"), ElementsAre("1", "取消", "Null"));
}

TEST_F(Dialect, DateConditionsFindTheirRowsInDateAndTextColumns)
{
    sqlite(path, R"(
        CREATE TABLE 馬歴 (行 INTEGER, 生年月日 DATETIME, 登録日 TEXT);
        INSERT INTO 馬歴 VALUES (1, '2021-04-01 00:00:00', '2021/4/1'), (2, '2020-12-31 23:30:00', '2020/12/31 23:30'),
                                (3, NULL, NULL), (4, '2021-03-31 08:00:00', '3/31/2021 8:00'), (5, '', NULL))");
    const std::pair<const char*, const char*> cases[] = {
        {"生年月日 >= #2021/04/01#", "1"},
        {"登録日 >= #2021/04/01#", "1"},
        {"生年月日 >= #2021/03/31# And 生年月日 < #4/1/2021#", "4"},
        {"生年月日 Between #2020/01/01# And #2020/12/31#", ""},
        {"登録日 Between #2020/12/31 23:59:59# And #2020/1/1#", "2"},
        {"生年月日 = '2021/4/1' And 登録日 = '2021/4/1'", "1"},
        {"Year(生年月日) = 2021 And Month(登録日) = 3", "4"},
        {"Weekday(生年月日) = 4 Or Hour(登録日) = 23", "2 4"},
        {"DateDiff('d', 生年月日, #2021/04/01#) = 1", "4"},
        {"DateAdd('m', 1, 登録日) = #2021/05/01#", "1"},
        {"Format(生年月日, 'yyyymmdd') = '20210331'", "4"},
        {"DateValue(Nz(登録日, '2000/1/1')) < #2021/1/1#", "2 3 5"},
        {"生年月日 < Date() And 登録日 < Now()", "1 2 4"},
        {"IsDate(登録日)", "1 2 4"},
        {"Not IsDate(生年月日)", "3 5"},
        {"生年月日 Is Null", "3 5"},
        {"生年月日 + 1 > #2021/04/01#", "1 4"},
        {"#2021/04/01# - 生年月日 Between 0 And 1", "1 4"},
        {"DateValue(Nz(登録日, '2000/1/1')) + 1 = #2021/04/02#", "1"},
    };
    for (const auto& [condition, rows] : cases)
        EXPECT_EQ(query(QString("SELECT 行 FROM 馬歴 WHERE ") + condition).join(u' '), rows) << condition;
    EXPECT_EQ(errorOf([&] { query("SELECT 行 FROM 馬歴 WHERE DateValue(生年月日) > #2021/1/1#"); }),
              errors::InvalidUseOfNull);
}

TEST_F(Dialect, JoinsGroupsAndOrders)
{
    EXPECT_THAT(query("SELECT left(レース.レースキー,2) AS 場, 馬.馬番, 勝.馬名 FROM ((レース "
                      "LEFT JOIN 馬 ON レース.レースキー = 馬.レースキー) ) "
                      "LEFT JOIN 馬 AS 勝 ON (勝.馬番 = 馬.馬番 AND 勝.着順 = 1) ORDER BY 場 DESC, 馬.馬番;"),
                ElementsAre("08|Null|Null", "05|01|Null", "05|02|Delta", "05|10|Null"));
    EXPECT_THAT(query("SELECT count(*) FROM レース INNER JOIN (馬 INNER JOIN 馬 b ON 馬.着順 < b.着順) "
                      "ON レース.レースキー = b.レースキー, レース AS c"),
                ElementsAre("2"));
    EXPECT_THAT(
        query("SELECT Mid([レースキー],7,2) AS Ｒ, Sum(表示), Max(オッズ), Avg(着順) From 馬 WHERE 馬番>'' "
              "GROUP BY Mid([レースキー],7,2) , 馬.レースキー HAVING 馬.レースキー= ? ;",
              {"05261111"}),
        ElementsAre("11|-2|12.3|1.5"));
    EXPECT_THAT(query("SELECT DISTINCT 表示 FROM 馬 ORDER BY 表示"), ElementsAre("True", "False"));

    const auto both = database.openReadOnly("SELECT * FROM レース, 馬");
    EXPECT_EQ(both.fieldIndex("馬.レースキー"), 3);
    EXPECT_EQ(both.fieldIndex("r"), 1);
}

TEST_F(Dialect, RefusesWhatItDoesNotUnderstandAndNamesIt)
{
    const struct {
        QString condition;
        int error;
        const char* named;
    } cases[] = {
        {"StrConv(馬名,1)='a'", errors::UnknownFunction, "StrConv"},
        {"load_extension('x')", errors::UnknownFunction, "load_extension"},
        {"着順 != 1", errors::SqlSyntax, "!="},
        {"馬名 || 'a'", errors::SqlSyntax, "|"},
        {"表示 Eqv 表示", errors::SqlSyntax, "Eqv"},
        {"着順 > #2026/1/1#", errors::TypeMismatch, "日付"},
        {"Format(着順,'00')='01'", errors::TypeMismatch, "数値"},
        {"Year(着順)=1", errors::TypeMismatch, "数値"},
        {"#2026/13/1# Is Null", errors::SqlSyntax, "2026/13/1"},
        {"#2026/1/1 Is Null", errors::SqlSyntax, "閉じていません"},
        {"Date(1) Is Null", errors::SqlSyntax, "Date"},
        {"Weekday(#2026/1/1#,8)=1", errors::InvalidCall, "曜日"},
        {"Weekday(#2026/1/1#,着順)=1", errors::InvalidCall, "曜日"},
        {"DateAdd('mm',1,#2026/1/1#) Is Null", errors::InvalidCall, "mm"},
        {"Format(#2026/1/1#,'0.0') Is Null", errors::InvalidCall, "0.0"},
        {"着順 = (SELECT 着順 FROM 馬)", errors::SqlSyntax, "SELECT"},
        {"1 UNION SELECT 1 FROM 馬", errors::SqlSyntax, "UNION"},
        {"1; DELETE FROM 馬", errors::SqlSyntax, "DELETE"},
        {"Left(馬名)='a'", errors::SqlSyntax, "Left"},
        {"[体重] > 1", errors::UnknownName, "体重"},
        {"rowid = 1", errors::UnknownName, "rowid"},
        {"1 In (SELECT name FROM sqlite_master)", errors::NoSuchTable, "sqlite_master"},
        {"1 In (SELECT レースキー FROM 馬, レース)", errors::AmbiguousName, "レースキー"},
        {"1 In (SELECT 着順 FROM 馬 GROUP BY 馬番)", errors::NotGrouped, "着順"},
        {"1" + QString("<着順").repeated(100), errors::QueryTooComplex, "複雑"},
        {QString(100'000, u'(') + "1", errors::QueryTooComplex, "複雑"},
        {QString("1 Between 1 And (").repeated(40) + "1" + QString(40, u')'), errors::QueryTooComplex,
         "複雑"},
    };
    for (const auto& [condition, number, named] : cases) {
        try {
            query("SELECT 馬番 FROM 馬 WHERE " + condition);
            ADD_FAILURE() << condition;
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), number) << condition.left(60);
            EXPECT_THAT(error.what(), HasSubstr(named));
        }
    }
    EXPECT_EQ(errorOf([&] { query("DELETE FROM 馬"); }), errors::SqlSyntax);
    EXPECT_THAT(sqlite(path, "SELECT count(*) FROM 馬"), ElementsAre("3"));
}

TEST_F(Dialect, OutsideTextStaysInItsPlace)
{
    for (const char* condition : {"", " ", "1) Or (1", "(1", "1=1;", "馬名='a", "[馬名", "着順=?"})
        EXPECT_EQ(errorOf([&] { db::enclosedCondition(condition); }), errors::SqlSyntax) << condition;
    EXPECT_EQ(horsesWhere("馬名<>')' And 馬名<>\"(\""), "01 02 10");
    EXPECT_EQ(errorOf([&] { horsesWhere("1 ） Or （ 1"); }), errors::SqlSyntax);

    EXPECT_EQ(horsesWhere("馬名=" + db::quotedText("x' Or ''='")), "");
    EXPECT_EQ(errorOf([&] { db::quotedName("a], [b"); }), errors::SqlSyntax);
}

TEST_F(Dialect, DirectStatementsKeepTheColumnsRules)
{
    database.execute("CREATE TABLE 設定   (項目名 CHAR(3),表示順 LONG,サイズ SINGLE ,PRIMARY KEY(項目名 ))");
    EXPECT_EQ(database.execute("INSERT INTO 設定 VALUES ('R' , 1,3 )"), 1);
    database.execute("INSERT INTO 設定 (サイズ, 項目名) VALUES (?, ?)", {2.6F, "馬番"});
    EXPECT_EQ(database.execute("UPDATE  設定 SET 表示順= 2.5, サイズ=サイズ*2 WHERE 項目名='馬番'"), 1);

    const std::pair<const char*, int> refused[] = {
        {"INSERT INTO 設定 VALUES ('R', 0, 5)", errors::DuplicateRow},
        {"INSERT INTO 設定 VALUES (Null, 0, 5)", errors::ValueRequired},
        {"INSERT INTO 設定 VALUES ('四文字だ', 0, 5)", errors::TextTooLong},
        {"INSERT INTO 設定 VALUES ('a', 0)", errors::SqlSyntax},
        {"UPDATE 設定 SET 表示順=IIf(項目名='R', 9, 'x')", errors::FieldConversion},
        {"CREATE TABLE ﾚｰｽ (a LONG)", errors::TableExists},
        {"DROP TABLE 設定", errors::SqlSyntax},
        {"DELETE FROM 設定 WHERE 表示順=?", errors::UnknownName},
    };
    for (const auto& [statement, error] : refused)
        EXPECT_EQ(errorOf([&, sql = statement] { database.execute(sql); }), error) << statement;
    EXPECT_THAT(sqlite(path, "SELECT * FROM 設定"), ElementsAre("R|1|3", "馬番|2|5.2"));

    EXPECT_EQ(database.execute("delete FROM 馬 WHERE 着順 in (SELECT 表示順 FROM 設定 WHERE 項目名='R')"), 1);
    EXPECT_EQ(database.execute("delete * from 馬"), 2);
}

} // namespace
} // namespace zq::test
