#include "component/pages_bet/betting_pages.h"

#include "component/pages_bet/labels.h"
#include "platform/runtime/numbers.h"

namespace zq::wagerlink {
namespace {

constexpr QStringView choicesForm = u"form1";
constexpr QStringView numbersForm = u"form5";
constexpr std::int32_t wholeRow = 100;

enum class Matches { First, Every };

// The page's handler follows each choice, since it fills the lists and boxes that depend on it.
bool choose(const Document& page, QStringView list, Matches matches,
            const std::function<bool(const QString& text)>& wanted)
{
    bool chosen = false;
    for (const Node& form : page.forms().named(choicesForm)) {
        const Node select = form.item(list);
        for (const Node& option : select.options()) {
            if (!wanted(option.text()))
                continue;
            select.setValue(option.value());
            select.onchange();
            chosen = true;
            if (matches == Matches::First)
                break;
        }
    }
    return chosen;
}

bool setJou(const Document& page, const QString& courseCode, const QString& weekday)
{
    const auto meeting = make<clsJouYoubi>();
    meeting->strJouCD = courseCode;
    meeting->strYoubi = weekday;
    const QString label = meeting->strJouYoubi();
    return !label.isEmpty() && choose(page, u"JYO", Matches::Every,
                                      [&](const QString& text) { return containsText(text, label); });
}

bool setRace(const Document& page, std::int32_t race)
{
    const QString number = QString::number(race);
    return choose(page, u"Race", Matches::Every,
                  [&](const QString& text) { return text == number || text.left(2) == number; });
}

bool setSikiBetsu(const Document& page, SikiBetsu betType)
{
    return choose(page, u"Siki", Matches::First,
                  [&](const QString& text) { return text == clsSikiBetsu::strSikiBetsu(betType); });
}

bool setUmaKumi(const Document& page, UmaKumi method)
{
    return choose(page, u"Kumi", Matches::First,
                  [&](const QString& text) { return text == clsUmaKumi::strUmaKUmi(method); });
}

std::vector<Node> checkBoxes(const Document& page, QStringView name)
{
    std::vector<Node> boxes;
    for (const Node& form : page.forms().named(numbersForm))
        std::ranges::copy(form.elements().named(name), std::back_inserter(boxes));
    return boxes;
}

bool switchBoxes(const Document& page, QStringView name, bool checked)
{
    const std::vector<Node> boxes = checkBoxes(page, name);
    for (const Node& box : boxes) {
        box.setChecked(checked);
        box.onclick();
    }
    return !boxes.empty();
}

bool setUmaNo(const Document& page, std::int32_t number, UmaSiteiGyo row)
{
    if (row < usg1 || row > usg3)
        return false;
    const QChar letter(u'a' + row - usg1);
    if (number == wholeRow)
        return switchBoxes(page, u"uz"_s + letter, true);

    bool ticked = false;
    for (const Node& box : checkBoxes(page, u"um"_s + letter)) {
        if (toLong(box.value()) == number) {
            box.setChecked(true);
            ticked = true;
        }
    }
    return ticked;
}

bool setMulti(const Document& page, bool checked)
{
    return switchBoxes(page, u"multi", checked);
}

bool setMaisuu(const Document& page, std::int32_t units)
{
    bool written = false;
    for (const Node& form : page.forms().named(choicesForm)) {
        if (const Node field = form.elementNamed(u"text", u"maisuu")) {
            field.setValue(QString::number(units));
            written = true;
        }
    }
    return written;
}

// The page registers a combination in the form's handler; nothing is sent yet.
bool setKaime(const Document& page)
{
    bool called = false;
    for (const Node& form : page.forms().named(choicesForm))
        for (const Node& element : form.elements().named(u"MS"))
            if (element.type() == u"button")
                called |= form.onsubmit();
    return called;
}

// Here the handler sends the form, once it has gathered the combinations.
bool btnGoBetConfirm(const Document& page)
{
    bool called = false;
    for (const Node& form : page.forms())
        if (form.elementWithValue(u"submit", u"入力終了"))
            called |= form.onsubmit();
    return called;
}

} // namespace

Members pageBetInput::members()
{
    return {
        setDocumentMember(),
        method("setJou", onDocument(setJou), {"strJouCD", "strYoubi"}),
        method("setRace", onDocument(setRace), {"lngRace"}),
        method("setSikiBetsu", onDocument(setSikiBetsu), {"emnSikiBetsu"}),
        method("setUmaKumi", onDocument(setUmaKumi), {"emnUmaKumi"}),
        method("setUmaNo", onDocument(setUmaNo), {"lngUmaNo", {"enmUmaSiteiGyo", usg1}}),
        method("setMulti", onDocument(setMulti), {{"blnValue", true}}),
        method("setMaisuu", onDocument(setMaisuu), {"lngMaisuu"}),
        method("setKaime", onDocument(setKaime)),
        method("btnGoBetConfirm", onDocument(btnGoBetConfirm)),
        submitting("btnGoBetMenu", u"FORMRET"),
    };
}

} // namespace zq::wagerlink
