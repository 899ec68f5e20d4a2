/*
 * Serves the information site: a login, then the other pages through one address. The handler from
 * informationSite() checks the login and builds a Pages object for each admitted request. Its
 * constructor settles meeting and race from the key, and requested() picks the page by its code.
 * The forms on these pages post a code in g and a key in s, y or m, which the next Pages object
 * reads.
 */
#include "demo/info_site/info_site.h"

#include "demo/info_site/tables.h"

#include <QUuid>

namespace zq::demo::info {
namespace {

constexpr const char* sessionCookie = "info_session";

// ---- Markup ----

QString page(const QString& body)
{
    // The rules reach exactly three levels below a ruled table, to its own cells through tbody and
    // tr, so a table nested in a cell is not ruled with it.
    return R"(<html>
<head>
<title>IPAT情報</title>
<style>
  body { font-family: "Noto Sans CJK JP", sans-serif; font-size: 13px }
  form { display: inline-block; margin: 2px }
  td { vertical-align: top }
  .ruled { border-collapse: collapse; margin: 6px 0 }
  .ruled > * > * > * { border: 1px solid #bbb; padding: 0 6px; white-space: nowrap }
  .ruled > * > * > th { background: #e4efe4 }
</style>
</head>
<body>
)" + body + "</body>\n</html>\n";
}

// The site has two ways of opening a page.
QString heading(const QString& text)
{
    return "<a name=top></a>\n<h2>" + text + "</h2>\n";
}

QString banner(const QString& text)
{
    return "<center>\n  <h2>" + text + "</h2>\n</center>\n";
}

QString hidden(const QString& name, const QString& value)
{
    return QString("  <input type=hidden name=%1 value=\"%2\">\n").arg(name, value);
}

QString option(const QString& value, const QString& text, bool selected)
{
    return QString("    <option value=\"%1\"%2>%3</option>\n").arg(value, selected ? " selected" : "", text);
}

QString list(const QString& name, const QString& options)
{
    return QString("  <select name=%1>\n%2  </select>\n").arg(name, options);
}

QString form(const QString& fields, const QString& caption, const QString& remark = {})
{
    return QString("<form method=post action=info.cgi>\n%1  <input type=submit value=\"%2\">%3\n</form>\n")
        .arg(fields, caption, remark);
}

QString button(const QString& code, const QString& key, const QString& caption, const QString& remark = {})
{
    return form(hidden("g", code) + hidden("s", key), caption, remark);
}

QString loginPage(const QString& complaint)
{
    return page(heading("IPAT情報ログイン") + "<p>" + complaint + R"(</p>
<form name=f method=post action=login.cgi>
  INET-ID <input name=i size=10>
  <input type=submit value="ログイン">
</form>
)");
}

// ---- The pages behind the login ----

struct RacePage {
    QStringList codes; // the first is the one in the list of pages
    const char* title;
    std::function<QString(const Race&, int pivot)> tables;
    bool hasPivot = false;
};

const QList<RacePage>& racePages()
{
    // Fits functions that need only the race to the signature of RacePage::tables by dropping the
    // pivot.
    const auto plain = [](QString (*tables)(const Race&)) {
        return [tables](const Race& race, int) { return tables(race); };
    };
    const auto ranked = [](Bet bet) {
        return [bet](const Race& race, int) { return popularityTable(race, bet); };
    };
    // The order is that of the page list on each race page. Where there are two codes, that list
    // posts the first and the pivot form the last; both open the same page.
    static const QList<RacePage> pages = {
        {{"Den01"}, "出馬表", plain(raceCardTable)},
        {{"Ota01"}, "単・複・枠連オッズ", plain(winPlaceBracketTables)},
        {{"Oum01"}, "馬連オッズ", plain(quinellaTables)},
        {{"Oum02"}, "馬連オッズ（人気順）", ranked(Bet::Quinella)},
        {{"Out01"}, "馬単オッズ", plain(exactaTables)},
        {{"Out02"}, "馬単オッズ（人気順）", ranked(Bet::Exacta)},
        {{"Owi01"}, "ワイドオッズ", plain(wideTable)},
        {{"Osa00", "Osa01"}, "３連複オッズ", trioTable, true},
        {{"Osa02"}, "３連複オッズ（人気順）", ranked(Bet::Trio)},
        {{"Ost00", "Ost01"}, "３連単オッズ", trifectaTable, true},
        {{"Ost02"}, "３連単オッズ（人気順）", ranked(Bet::Trifecta)},
    };
    return pages;
}

// The pages as they are for one request. Its field "g" names the page, and a key the meeting, the race and
// the pivot; what a key does not name is the first there is.
class Pages {
public:
    // There must be at least one meeting, and the chosen one must have a race, because first() is
    // called on both lists. Keys are compared by their start: a meeting's code alone selects its
    // first race, and a race key with a pivot behind it still finds its race.
    Pages(const QList<Meeting>& meetings, const Request& request)
        : m_meetings(meetings), m_code(request.field(u"g")), m_key(keyIn(request)),
          m_meeting(meetings.first())
    {
        for (const Meeting& meeting : meetings)
            if (m_key.startsWith(meeting.code))
                m_meeting = meeting;
        m_race = m_meeting.races.first();
        for (const Race& race : m_meeting.races)
            if (m_key.startsWith(m_meeting.keyOf(race)))
                m_race = race;
    }

    QString requested() const
    {
        for (const RacePage& kind : racePages())
            if (kind.codes.contains(m_code))
                return racePage(kind);
        if (m_code == "Sei01" || m_code == "Sei11")
            return resultPage();
        if (m_code == "Har01" || m_code == "Har11")
            return page(banner("払戻情報") + payoutTable(m_meeting) + footer());
        if (m_code == "Inf01")
            return page(banner("お知らせ") +
                        "<p>これは練習用のサイトです。馬名も数字も架空のものです。</p>\n" + footer());
        if (m_code == "Cha01")
            return changesPage();
        // Mnu01, an unknown code and the request that logs in, which has no g, all end here.
        return menu();
    }

private:
    // A list that the user chose from goes before the hidden key.
    static QString keyIn(const Request& request)
    {
        // The forms with such a list post s as well, so reading s first would undo the user's
        // choice.
        for (const char16_t* name : {u"y", u"m"})
            if (const QString key = request.field(name); !key.isEmpty())
                return key;
        return request.field(u"s");
    }

    QString raceKey() const { return m_meeting.keyOf(m_race); }

    // Base 36 keeps the pivot to one character up to horse 35: horse 10 becomes A, and 18 becomes
    // I.
    QString pivotKey(int horse) const { return raceKey() + QString::number(horse, 36).toUpper(); }

    Numbers pivots() const
    {
        Numbers horses;
        for (int horse = 1; horse <= m_race.runners; ++horse)
            if (!m_race.scratched.contains(horse))
                horses.append(horse);
        return horses;
    }

    int pivot() const
    {
        // Expects a race key of six characters with the pivot right behind it. A key without one
        // reads as 0 and, like a scratched horse, yields the first horse that runs; so at least
        // one must be left.
        const int named = m_key.mid(6, 1).toInt(nullptr, 36);
        return pivots().contains(named) ? named : pivots().first();
    }

    QString footer(const QString& key = {}) const
    {
        // Refreshing posts the same code again. racePage() hands in a key with the pivot, since
        // the race key alone would jump back to the first horse.
        return "<hr>\n" + button(m_code, key.isEmpty() ? raceKey() : key, "更新") +
               button("Mnu01", raceKey(), "メインメニュー");
    }

    QString raceOptions(bool onlyRun) const
    {
        QString options;
        // On the result page, a chosen race that has not been run is missing from the list, so no
        // option is marked.
        for (const Race& race : m_meeting.races)
            if (!onlyRun || !race.finish.isEmpty())
                options += option(m_meeting.keyOf(race), QString("%1R").arg(race.number),
                                  race.number == m_race.number);
        return options;
    }

    QString raceLine() const
    {
        return QString("<br>\n<b>%1 %2R</b>\n出走頭数：%3頭\n")
            .arg(m_meeting.name())
            .arg(m_race.number)
            .arg(m_race.runners);
    }

    QString pivotForm(const RacePage& kind) const
    {
        QString options;
        for (const int horse : pivots())
            options += option(pivotKey(horse), QString("%1 %2").arg(horse).arg(m_race.runner(horse).name),
                              horse == pivot());
        // The values are whole pivot keys, so the race needs no hidden field of its own.
        return form(hidden("g", kind.codes.last()) + list("s", options), "軸馬を変更");
    }

    QString racePage(const RacePage& kind) const
    {
        QString kinds;
        // Comparing addresses works because kind refers to an element of this same static list; a
        // copy of it would match none.
        for (const RacePage& each : racePages())
            kinds += option(each.codes.first(), each.title, &each == &kind);
        const QString time = m_race.finish.isEmpty() ? "15:20現在" : "確定";
        // The upper form posts race keys without a pivot, so changing the race or the page starts
        // again from the first horse that runs.
        return page(heading(kind.title) + form(list("s", raceOptions(false)) + list("g", kinds), "表示") +
                    (kind.hasPivot ? pivotForm(kind) : QString()) + raceLine() +
                    layoutTable({row({td("2月14日 " + time)})}) + kind.tables(m_race, pivot()) +
                    footer(pivotKey(pivot())));
    }

    QString resultPage() const
    {
        // If no race has been run, the list y is empty and posts nothing; the hidden s then keeps
        // the race.
        const QString choice = hidden("g", "Sei01") + hidden("s", raceKey()) + list("y", raceOptions(true));
        return page(banner("競走成績") + form(choice, "表示") + raceLine() +
                    (m_race.finish.isEmpty() ? "<p>まだ確定していません。</p>\n" : resultTables(m_race)) +
                    footer());
    }

    QString changesPage() const
    {
        QStringList rows = {row({th("レース"), th("馬番"), th("内容")})};
        for (const Race& race : m_meeting.races)
            for (const int horse : race.scratched)
                rows.append(
                    row({td(QString("%1R").arg(race.number)), td(QString::number(horse)), td("出走取消")}));
        return page(banner("変更情報") + table(rows) + footer());
    }

    QString menu() const
    {
        QString meetings;
        for (const Meeting& meeting : m_meetings)
            meetings += option(meeting.code, meeting.name(), meeting.code == m_meeting.code);

        QStringList rows;
        for (const Race& race : m_meeting.races) {
            const QString key = m_meeting.keyOf(race);
            rows.append(row({th(QString("%1R").arg(race.number)),
                             td(button("Den01", key, "出馬", race.weighed ? " 馬体重（あり）" : "")),
                             td(button("Ota01", key, "オッズ")),
                             td(race.finish.isEmpty() ? QString() : button("Sei01", key, "成績"))}));
        }

        // For the buttons that concern a whole meeting; the key of its first race is enough to
        // name it.
        const QString key = m_meeting.keyOf(m_meeting.races.first());
        return page(banner("ＩＰＡＴ情報メインメニュー") +
                    form(hidden("g", "Mnu01") + hidden("s", key) + list("m", meetings), "開催を変更") +
                    button("Inf01", key, "お知らせ") +
                    form(hidden("g", "Cha01") + hidden("s", key) + hidden("j", m_meeting.code), "変更情報") +
                    button("Har01", key, "払戻") + button("Har11", key, "払戻一覧") +
                    button("Sei11", key, "成績一覧") + table(rows) + button("Mnu01", key, "更新"));
    }

    // Refers to the copy that the handler holds, which is there for as long as the one request
    // that a Pages object serves.
    const QList<Meeting>& m_meetings;
    QString m_code;
    QString m_key;
    Meeting m_meeting;
    Race m_race;
};

} // namespace

PracticeServer::Site informationSite(const QString& inetId, const QList<Meeting>& meetings)
{
    // Made once for the site, not for each visitor: every login gets the same id, and info.cgi
    // refuses a cookie from another instance.
    const QString session = QUuid::createUuid().toString(QUuid::Id128);
    return [=](const Request& request) -> Reply {
        // Only the last part of the path counts, so the site works under any prefix; a path that
        // ends in a slash shows the login.
        const QString name = request.path.section(u'/', -1);
        if (name.isEmpty() || name == "login.html")
            return {loginPage("INET-IDを入力してください。")};
        if (name == "login.cgi" && request.field(u"i") != inetId)
            return {loginPage("INET-IDが正しくありません。")};
        if (name == "info.cgi" && request.cookies.value(sessionCookie) != session)
            return {loginPage("ログインしてください。")};
        // A login with the right id has come past the checks above without a cookie; it gets one
        // below, together with the menu.
        if (name != "login.cgi" && name != "info.cgi")
            return Reply::notFound();
        return {.html = Pages(meetings, request).requested(), .cookies = {{sessionCookie, session}}};
    };
}

} // namespace zq::demo::info
