/*
 * Builds the HTML of the betting site as strings and keeps no state: a page function takes the
 * data to show and returns a whole page. Each composes its body from small helpers and ends in
 * framed(), which adds heading, complaint and script. The forms must agree with the site's
 * handlers on addresses and on field names such as i, p, r, u, s, bets, day and number. Some of
 * them rely on a script that fills hidden fields just before sending.
 */
#include "demo/betting_site/pages.h"

#include "demo/betting_site/codes.h"
#include "platform/runtime/format.h"

namespace zq::demo::betting {
namespace {

const QString accountFields = R"(
    加入者番号 <input name="i" size="8">
    暗証番号 <input name="p" type="password" size="4">
    P-ARS番号 <input name="r" type="password" size="4">)";

QString yen(int amount)
{
    return formatNumber(amount, u"#,##0") + "円";
}

QString hidden(const QString& name, const QString& value)
{
    // The value is escaped because it can be text that came in with a request, as the bets field
    // does. Both go into one arg() call, so a %1 inside the value is not taken for a placeholder.
    return QString(R"(<input type="hidden" name="%1" value="%2">)").arg(name, value.toHtmlEscaped());
}

QString betTable(const QList<Bet>& bets)
{
    QString rows;
    // A bet of 4 combinations at 2 units shows 4組 and 4 * 2 * 100 = 800円.
    for (const Bet& bet : bets)
        rows += QString("  <tr><td>%1</td><td nowrap>%2組</td><td nowrap align=right>%3</td></tr>\n")
                    .arg(bet.text(), QString::number(bet.combinations().size()), yen(bet.yen()));
    return "<table border=1>\n" + rows + "</table>\n";
}

QString toBetMenu(const QString& formName = "FORM1")
{
    return buttonForm(formName, "menu.cgi", "投票メニューへ");
}

QString toEitherMenu()
{
    // These two take the names FORM1 and FORM2, so a page that ends with them must name its own
    // forms otherwise.
    return toBetMenu() + buttonForm("FORM2", "inquiry.cgi", "照会メニューへ");
}

QString sideBySide(const QString& left, const QString& right)
{
    return QString("<table><tr><td nowrap width=56>%1</td><td nowrap width=56>%2</td></tr></table>")
        .arg(left, right);
}

} // namespace

QString framed(const QString& heading, const QString& body, const QString& complaint, const QString& script)
{
    // One arg() call fills in all four texts, so percent signs within them are left alone. They go
    // in as markup; escaping is up to the caller. The script runs in the head, before the forms
    // exist, so it can reach them only from functions called later.
    return QString(R"(<html>
<head>
<title>%1</title>
<style>
  body { font-family: "Noto Sans CJK JP", sans-serif; font-size: 14px; margin: 0 12px 12px; }
  h1 { background: #1f6b3a; color: white; font-size: 18px; margin: 0 -12px 12px; padding: 6px 12px; }
  form, body > table { margin: 8px 0; }
  table { border-collapse: collapse; font-size: inherit; }
  td, th { padding: 2px 6px; }
  .complaint { color: #b00020; }
</style>
<script>%4</script>
</head>
<body>
<h1>%1</h1>
%3%2
<p><small>練習用のサイトです。実際の投票は行われません。</small></p>
</body>
</html>)")
        .arg(heading, body, complaint.isEmpty() ? QString() : "<p class=complaint>" + complaint + "</p>\n",
             script);
}

QString buttonForm(const QString& name, const QString& action, const QString& caption, const QString& fields)
{
    // The button has no name, so only the given fields are posted. Without any, the request
    // arrives empty, which is how inquiry_login.cgi knows that its form has yet to be shown.
    return QString(R"(<form name="%1" method="post" action="%2">%4<input type="submit" value="%3"></form>)")
               .arg(name, action, caption, fields) +
           u'\n';
}

// For a person the handler aims the form, which would otherwise open a window of help.
QString firstLoginPage(const QString& complaint)
{
    // There is no field u here: logIn() takes a request without one for this first step.
    return framed("IPAT　ログイン", R"html(
<form name="FORM1" method="post" action="help.html" target="help"
      onsubmit="this.action = 'pw_080_i.cgi'; this.target = ''">
  INET-ID <input name="inetid" size="8"> <input type="submit" value="ログイン">
</form>)html",
                  complaint);
}

// Only the third form is sent. Its handler copies the member number and password from the other
// two, whose own submission is blocked, and joins all three into u: 12345678, 4321 and 9876 become
// 1234567843219876.
QString secondLoginPage(const QString& complaint, const QStringList& frames)
{
    QString banners;
    for (const QString& frame : frames)
        banners +=
            QString(R"(<iframe src="%1" width=120 height=40></iframe>)").arg(frame.toHtmlEscaped()) + u'\n';
    return framed("IPAT　ログイン", banners + R"html(
<form name="FORM1" onsubmit="return false">加入者番号 <input name="i" size="8"></form>
<form name="FORM2" onsubmit="return false">暗証番号 <input name="p" type="password" size="4"></form>
<form name="FORM3" method="post" action="pw_080_i.cgi"
      onsubmit="i.value = FORM1.i.value; p.value = FORM2.p.value; u.value = i.value + p.value + r.value">
  <input type="hidden" name="i"><input type="hidden" name="p"><input type="hidden" name="u">
  P-ARS番号 <input name="r" type="password" size="4"> <input type="submit" value="ログイン">
</form>)html",
                  complaint);
}

QString noticePage()
{
    return framed("IPAT　お知らせ",
                  "<p>発売は各レースの締切時刻までです。</p>\n" + buttonForm("FORM1", "menu.cgi", "OK"));
}

QString farewellPage()
{
    return framed("終了", "<p>ご利用ありがとうございました。</p>");
}

QString dojoMenuPage()
{
    return framed("IPAT馬券道場メインメニュー",
                  buttonForm("s", "dojo.cgi", "入門", accountFields) + toBetMenu("FORMRET"));
}

QString betMenuPage(const QList<Meeting>& meetings)
{
    QStringList days;
    QString races;
    QString list;
    for (const Meeting& meeting : meetings) {
        const QString day = QString::number(days.size());
        // The quotes also matter to the script: new Array(5) would make five empty places, while
        // new Array("5") holds one text.
        days << u'"' + meetingCode(meeting) + u'"';
        list += QString("<li>%1回%2 %3日目</li>").arg(meeting.round).arg(meeting.label()).arg(meeting.day);
        races += QString("jg[%1] = new Array();\n").arg(day);
        // Twelve entries are written for each meeting; one with 10 races gets 26 zeros at the
        // indexes 10 and 11.
        for (int race = 0; race < 12; ++race)
            races +=
                QString("jg[%1][%2] = \"%3\";\n")
                    .arg(day, QString::number(race),
                         race < meeting.races.size() ? raceCode(meeting.races[race]) : QString(26, u'0'));
    }
    return framed("IPAT　投票メニュー",
                  "<ul>" + list + "</ul>\n" + buttonForm("Form0", "input.cgi", "通常投票") +
                      buttonForm("SyoEnt", "inquiry_login.cgi", "照会") +
                      buttonForm("Dojo", "dojo.cgi", "馬券道場") +
                      buttonForm("End", "logout.cgi", "  終 了  "),
                  {}, "\nMg = new Array(" + days.join(u',') + ");\njg = new Array();\n" + races);
}

// As on many older sites, the handler sends the form itself and then tells the browser not to.
QString confirmationPage(const QList<Bet>& bets, const QString& betsField, const QString& complaint)
{
    // The bets travel on as the text they came in, both to vote and to start over, so that the
    // next request parses the same field again. The form named back carries nothing, which drops
    // them.
    const QString body =
        betTable(bets) + QString(R"html(
<p>合計 %1</p>
<form name="s" method="post" action="confirm.cgi" onsubmit="return vote(this)">
  %2<input type="hidden" name="u">%3<br>
  合計金額 <input name="s" size="8">円
  <input type="submit" value="投    票">
  <input type="button" name="Reinput" value="入力に戻る" onclick="document.back.submit()">
  <input type="button" name="Retry" value="やり直す" onclick="document.again.submit()">
</form>
<form name="back" method="post" action="input.cgi"></form>
<form name="again" method="post" action="confirm.cgi">%2</form>)html")
                             .arg(yen(totalYen(bets)), hidden("bets", betsField), accountFields);
    // Until vote() points the form at the vote address, its action is confirm.cgi. form.submit()
    // does not trigger onsubmit again, so there is no recursion. Returning false matters: a second
    // submission by the browser could buy the bets twice.
    return framed("IPAT　合計金額入力", body, complaint, R"(
function vote(form) {
    form.u.value = form.i.value + form.p.value + form.r.value;
    form.action = "pw_070_i.cgi";
    form.submit();
    return false;
})");
}

QString resultPage(const Receipt& receipt)
{
    return framed("IPAT　投票結果", "<p>受付番号 " + receipt.number + " で受け付けました。</p>\n" +
                                        betTable(receipt.bets) +
                                        buttonForm("FORM0", "input.cgi", "続けて投票する") + toBetMenu());
}

QString inquiryLoginPage(const QString& complaint)
{
    return framed("IPAT　照会ログイン",
                  QString(R"html(
<form name="FORM1" method="post" action="inquiry_login.cgi" onsubmit="u.value = i.value + p.value + r.value">
  <input type="hidden" name="u">%1 <input type="submit" value="ログイン">
</form>)html")
                      .arg(accountFields),
                  complaint);
}

QString inquiryMenuPage()
{
    // The hidden day picks the list of receipts. 最新 goes straight to receipt.cgi without a number,
    // because showReceipt() then takes the last receipt of today.
    return framed("IPAT　照会メニュー",
                  buttonForm("FORM3", "receipt.cgi", "最新の投票内容", hidden("day", "最新")) +
                      buttonForm("FORM5", "receipts.cgi", "当日の受付番号", hidden("day", "当日")) +
                      buttonForm("FORM7", "receipts.cgi", "前日の受付番号", hidden("day", "前日")) +
                      buttonForm("FORM6", "balance.cgi", "残高") + toBetMenu());
}

QString balancePage(const Balance& balance)
{
    // The deposit is shown as the account holds it; purchases and payouts change only the limit.
    // With 1,000,000 deposited, 30,000 bought and 12,000 paid out, that is 982,000円.
    const std::pair<QString, QString> lines[] = {
        {"銀行預金残高", yen(balance.deposit)},
        {"１日分購入金額", yen(balance.boughtToday)},
        {"１日分払戻金額", yen(balance.paidToday)},
        {"累計購入金額", yen(balance.boughtInAll)},
        {"累計払戻金額", yen(balance.paidInAll)},
        {"購入限度額", yen(balance.limit())},
        {"購入可能件数", QString::number(balance.betsLeft) + "件"},
    };
    QString rows;
    for (const auto& [label, amount] : lines)
        rows += QString("  <tr>\n    <td>&nbsp;%1</td>\n    <td align=right>%2&nbsp;</td>\n  </tr>\n")
                    .arg(label, amount);
    return framed("IPAT　残高照会結果", "<table border=1>\n" + rows + "</table>\n" + toEitherMenu());
}

QString receiptListPage(const QString& day, const QList<Receipt>& receipts)
{
    constexpr int columns = 5;
    QString cells = QString("    <th>" + sideBySide("受付番号", "受付時刻") + "</th>\n").repeated(columns);
    for (qsizetype index = 0; index < receipts.size(); ++index) {
        const Receipt& receipt = receipts[index];
        const QString link = QString("<a href=\"javascript:show('%1')\">%1</a>").arg(receipt.number);
        // The template opens the header's row and closes the last one, so here a row is only ended
        // and the next begun, at index 0, 5, 10 and so on. Seven receipts give a row of five and a
        // row of two; none leave the header alone.
        cells += index % columns == 0 ? "  </tr>\n  <tr>\n" : "";
        cells += "    <td>" + sideBySide(link, receipt.time) + "</td>\n";
    }
    const QString body = QString(R"(<form name="FORM4" method="post" action="receipt.cgi">
%1<input type="hidden" name="number">
<table border=1>
  <tr>
%2  </tr>
</table>
</form>
)")
                             .arg(hidden("day", day), cells);
    // A link posts FORM4 through show(), so the hidden day goes along and the number is looked up
    // in that day's list.
    return framed("IPAT　" + day + "受付番号照会結果", body + toEitherMenu(), {},
                  "function show(number) { FORM4.number.value = number; FORM4.submit(); }");
}

QString receiptPage(const QString& day, const Receipt* receipt)
{
    const QString heading = "IPAT　" + day + "投票内容照会結果";
    const QString ways = buttonForm("FORM3", "inquiry.cgi", "  OK  ") + toEitherMenu();
    // Null means that no receipt matched; the page then has the buttons but neither table nor
    // script.
    if (!receipt)
        return framed(heading, ways, "該当する投票はありません。");

    QStringList records;
    // The list is empty only until the first bet has added to it, so a payout marks that bet
    // alone.
    for (const Bet& bet : receipt->bets)
        records += betRecords(bet, receipt->payout > 0 && records.isEmpty());
    // Counts records, not bets; the script's array length and the 受付ベット数 in the page both come
    // from it.
    const QString count = QString::number(records.size());
    QString script = "\nvar cnosuu = " + count + ";\nvar Nb = new Array(cnosuu);\n";
    for (qsizetype index = 0; index < records.size(); ++index)
        script += QString("Nb[%1] = \"%2\";\n").arg(index).arg(records[index]);

    const QString header =
        QString(R"(<p>受付番号：%1 &nbsp; 受付時刻：%2 &nbsp; 受付ベット数：%3</p>
<table border=1>
  <tr><td>購入金額</td><td>%4</td><td>払戻金額</td><td>%5</td></tr>
</table>
)")
            .arg(receipt->number, receipt->time, count, yen(totalYen(receipt->bets)), yen(receipt->payout));
    return framed(heading, header + betTable(receipt->bets) + ways, {}, script);
}

} // namespace zq::demo::betting
