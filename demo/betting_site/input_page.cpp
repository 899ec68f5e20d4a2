/*
 * Builds the page on which bets are put together in the browser. The meetings, bet types and
 * methods are written out as script variables, and the script fills each list from them: meeting,
 * race, bet type, method and then the check boxes. fill() calls onchange itself, since a change
 * made by script raises no event, so a new choice also clears everything that depends on it.
 * enter() adds a bet to the script's own list, and finish() puts that list into the hidden field
 * of form9, in the layout that parseBets reads.
 */
#include "demo/betting_site/pages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zq::demo::betting {
namespace {

// Each list is filled by the handler of the one before it, and the check boxes by the last, so whoever
// changes a list without running its handler cannot bet.
const QString script = R"js(
var entered = [];

function fill(select, entries) {
    select.length = 0;
    select.add(new Option("", ""));
    for (const [value, text] of entries)
        select.add(new Option(text, value));
    select.onchange();
}

function meetingChosen() {
    const races = meetings[form1.JYO.value]?.races ?? [];
    fill(form1.Race, races.filter(race => race.open).map(race => [race.number, race.number]));
}

function raceChosen() {
    fill(form1.Siki, form1.Race.value ? betTypes.map((type, index) => [index, type.name]) : []);
}

function betTypeChosen() {
    fill(form1.Kumi, (betTypes[form1.Siki.value]?.methods ?? []).map(index => [index, methods[index].name]));
}

function rowLetters() {
    const places = methods[form1.Kumi.value]?.rows.slice(0, betTypes[form1.Siki.value].size) ?? "";
    return [..."abc"].slice(0, new Set(places).size);
}

function methodChosen() {
    const type = betTypes[form1.Siki.value];
    const letters = rowLetters();
    let html = "";
    for (const letter of letters) {
        const race = meetings[form1.JYO.value].races[form1.Race.value - 1];
        html += letters.length > 1 ? `<div>${"abc".indexOf(letter) + 1}列目 ` : "<div>";
        for (const number of type.ofBrackets ? [1, 2, 3, 4, 5, 6, 7, 8] : race.horses)
            html += `<label><input type=checkbox name=um${letter} value=${number}>${number}</label> `;
        html += `<label><input type=checkbox name=uz${letter} onclick="tickRow('${letter}', this)">全</label></div>`;
    }
    if (type?.ordered && methods[form1.Kumi.value]?.name.endsWith("ながし"))
        html += `<label><input type=checkbox name=multi onclick="multiChosen = this.checked">マルチ</label>`;
    multiChosen = false;
    document.form5.innerHTML = html;
}

function boxesOf(letter) {
    return [...document.getElementsByName("um" + letter)];
}

function tickRow(letter, all) {
    boxesOf(letter).forEach(box => box.checked = all.checked);
}

function enter() {
    const rows = rowLetters().map(letter => boxesOf(letter).filter(box => box.checked).map(box => box.value));
    if (!rows.length || rows.some(row => !row.length) || !(form1.maisuu.value > 0)) {
        alert("入力内容が正しくありません。");
        return false;
    }
    const meeting = meetings[form1.JYO.value];
    const choices = [form1.Race.value, form1.Siki.value, form1.Kumi.value, +multiChosen, form1.maisuu.value];
    entered.push([meeting.course, meeting.weekday, ...choices].join(":") + "=" + rows.join("/"));
    document.getElementById("count").textContent = entered.length;
    methodChosen();
    return false;
}

function finish(form) {
    if (entered.length) {
        form.bets.value = entered.join(";");
        form.submit();
    } else {
        alert("買い目がありません。");
    }
    return false;
}
)js";

// Only form9 is ever posted; the other two just hold the controls that the script reads by these
// names. Returning false from enter() keeps the page in place when the user presses Enter in
// form1. finish() returns false as well, because it has already sent the form with submit(), which
// does not run onsubmit again. The check boxes go into form5, whose whole content is replaced
// whenever a method is chosen. A box bet on runners 3, 7 and 12 might be posted as
// "5:1:11:3:11:0:2=3,7,12".
const QString forms = R"html(
<form name="form1" onsubmit="return enter()">
  場名 <select name="JYO" onchange="meetingChosen()"><option value=""></option>%1</select>
  <select name="Race" onchange="raceChosen()"></select>R
  式別 <select name="Siki" onchange="betTypeChosen()"></select>
  方式 <select name="Kumi" onchange="methodChosen()"></select>
  <input type="text" name="maisuu" size="4">00円
  <input type="button" name="MS" value="セット" onclick="enter()">
</form>
<form name="form5"></form>
<form name="form9" method="post" action="confirm.cgi" onsubmit="return finish(this)">
  <input type="hidden" name="bets">
  <span id="count">0</span>件 <input type="submit" value="入力終了">
</form>
)html";

// Races that are not open stay in the array and are merely marked, because the script finds a race
// at its number less one. Leaving one out would shift all those after it.
QJsonArray racesOf(const Meeting& meeting)
{
    QJsonArray races;
    for (const Race& race : meeting.races) {
        QJsonArray horses;
        // Scratched runners are left out here, so they get no check box. For bracket bets the
        // script offers 1 to 8 instead and does not use this list.
        for (int horse = 1; horse <= race.runners; ++horse)
            if (!race.scratched.contains(horse))
                horses.append(horse);
        // The size is read before the race is added, so the first race gets number 1.
        races.append(QJsonObject{
            {"number", races.size() + 1}, {"open", race.sale == Race::Sale::Open}, {"horses", horses}});
    }
    return races;
}

// Writes one script variable holding an array with an entry for each item, in the order of the
// list. That order matters, since the script uses the values of its lists as indexes into these
// arrays.
template <typename Item, typename Describe>
QString variable(const QString& name, const QList<Item>& items, Describe describe)
{
    QJsonArray array;
    for (const Item& item : items)
        array.append(describe(item));
    return "\nvar " + name + " = " + QJsonDocument(array).toJson(QJsonDocument::Compact) + ";";
}

} // namespace

// The bets entered so far live in the page alone, so a page built again with a complaint starts
// with none.
QString betInputPage(const QList<Meeting>& meetings, const QString& complaint)
{
    QString options;
    // The value is the meeting's index in the array written below from the same list. The empty
    // option in the form stands for no choice and finds no meeting.
    for (qsizetype index = 0; index < meetings.size(); ++index)
        options += QString("<option value=\"%1\">%2</option>").arg(index).arg(meetings[index].label());

    // The course and weekday go back with each bet, and raceOf uses them to find the meeting
    // again. The index itself is not posted.
    const auto meetingData = [](const Meeting& meeting) {
        return QJsonObject{
            {"course", meeting.course}, {"weekday", meeting.weekday}, {"races", racesOf(meeting)}};
    };
    const auto typeData = [](const BetType& type) {
        QJsonArray offered;
        // These numbers are indexes into the methods variable, and the script offers just these
        // methods for the type.
        std::ranges::copy(type.methods, std::back_inserter(offered));
        return QJsonObject{{"name", type.name},
                           {"size", type.size},
                           {"ordered", type.ordered},
                           {"ofBrackets", type.ofBrackets},
                           {"methods", offered}};
    };
    // The script counts the different digits among the places the type uses to know how many rows
    // of boxes to show: "011" gives two rows for a type of three places, and "000" gives one.
    const auto methodData = [](const Method& method) {
        return QJsonObject{{"name", method.name}, {"rows", method.rows}};
    };
    // The names must be those that the script uses. The types and methods are numbered by
    // position, as in the posted bets, so both sides have to work from the same lists.
    const QString data = variable("meetings", meetings, meetingData) +
                         variable("betTypes", betTypes(), typeData) +
                         variable("methods", methods(), methodData);

    // Only the form text passes through arg(), so a percent sign in the data or the script is left
    // as it is.
    return framed("IPAT　投票入力", forms.arg(options) + buttonForm("FORMRET", "menu.cgi", "投票メニューへ"),
                  complaint, data + script);
}

} // namespace zq::demo::betting
