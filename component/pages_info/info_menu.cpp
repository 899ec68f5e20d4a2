/*
 * Fills in the login form of the information site and operates its menu. On the menu, a button is
 * found as the form with the wanted function code and, for race buttons, the wanted race key, and
 * that form is submitted. setDocument lists the meetings and notes the shown one.
 * prepareRaceEnable compares race keys with that noted meeting and stores flags by race number, as
 * prepareRaceResultEnable does for results. The Enable properties answer from these flags without
 * looking at the page, so the prepare methods have to run first.
 */
#include "component/pages_info/info_menu.h"

#include "component/pages_info/info_base.h"
#include "platform/runtime/numbers.h"

namespace zq::wagerlink {
namespace {

QString functionOf(const Node& form)
{
    return form.item(u"g").value();
}

QString raceKeyOf(const Node& form)
{
    return form.item(u"s").value();
}

NodeList buttonForms(const Document& menu)
{
    return menu.forms().where([](const Node& form) { return form.item(u"g"); });
}

NodeList formsOfFunction(const Document& menu, QStringView code)
{
    return buttonForms(menu).where([&](const Node& form) { return functionOf(form) == code; });
}

bool isRaceCard(const QString& code)
{
    // Compared without regard to case, unlike the codes for results and odds, which must match
    // exactly.
    return code.toUpper() == u"DEN01";
}

bool isResult(const QString& code)
{
    return code == u"Sei01";
}

bool isOdds(const QString& code)
{
    static const QStringList codes = {"Ota01", "Oum01", "Oum02", "Out01", "Out02", "Owi01", "Osa01", "Osa02"};
    return codes.contains(code);
}

Member button(const char* name, QStringView code)
{
    // The lambda keeps a view and not a copy, so the code must be a literal or other text that
    // outlives the member.
    return method(name, [code](Page& self) {
        return self.withDocument(
            [&](const Document& menu) { return Document::submit(formsOfFunction(menu, code)[0]); });
    });
}

Member raceButton(const char* name, bool (*isWanted)(const QString& code))
{
    const auto press = [isWanted](Page& self, std::int32_t race) {
        return self.withDocument([&](const Document& menu) {
            // Buttons for card, result and odds can share a race key, so the function has to match
            // as well. The first form that meets both conditions is submitted.
            return Document::submit(buttonForms(menu).first([&](const Node& form) {
                return namesRace(raceKeyOf(form), race) && isWanted(functionOf(form));
            }));
        });
    };
    return method(name, press, {"lngRaceNo"});
}

Node meetingListOf(const Node& form)
{
    return form.elementNamed(u"select-one", u"m");
}

NodeList meetingForms(const Document& menu)
{
    return menu.forms().where(meetingListOf);
}

bool btnJouFix(const Document& menu)
{
    return Document::submit(meetingForms(menu));
}

QString selectedKaisai(const Document& menu)
{
    const NodeList forms = meetingForms(menu);
    // With several meeting lists the last one decides. Without a list the answer is an empty text.
    return forms.empty() ? QString() : meetingListOf(forms[forms.length() - 1]).value();
}

bool selectKaisai(const Document& menu, const QString& code)
{
    bool selected = false;
    // Sets every list and does not stop at the first match, since |= evaluates its right side even
    // when selected is already true. One match is enough for True.
    for (const Node& form : meetingForms(menu))
        selected |= selectOption(meetingListOf(form).options().first(
            [&](const Node& option) { return option.value().toUpper() == code.toUpper(); }));
    return selected;
}

bool setKaisaiJou(const Document& menu, const QString& course, const QString& meetingDay)
{
    // The course arrives as a decimal number, but the option values start with it in hexadecimal:
    // "10" and "1234" make "A1234".
    return selectKaisai(menu, hexText(toLong(course)) + meetingDay);
}

} // namespace

Members pageInfoLogin::members()
{
    // setIDPass and setINET_ID only fill in the field, while btnlogin fills it in and sends the
    // form.
    const auto fillIn = [](Self& self) { return self.enterInetId(false); };
    return {
        setDocumentMember(),
        setPersonalDataMember(),
        method("btnlogin", [](Self& self) { return self.enterInetId(true); }),
        method("setIDPass", fillIn),
        method("setINET_ID", fillIn),
    };
}

bool pageInfoLogin::enterInetId(bool submit) const
{
    const auto enter = [&](const Document& page) {
        const Node form = page.form(u"f");
        // Form and action are checked before INET_ID is written, so a form that fails the check
        // gets nothing filled in.
        if (!form || !trusts(form.action()))
            return false;
        form.item(u"i").fillIn(credentials().INET_ID);
        if (submit)
            form.submit();
        // True means that the field was filled in and, if asked for, the form submitted. It does
        // not tell whether the site accepted the ID.
        return true;
    };
    // When check() fails, neither page call runs and the form stays untouched.
    return credentials().check() && (submit ? sendFromTrustedPage(enter) : onTrustedPage(enter));
}

Members pageInfoMenu::members()
{
    // One getter serves three properties, each bound to its own set of flags. RaceEnable and
    // HorseWeightEnable both depend on prepareRaceEnable, RaceResultEnable on
    // prepareRaceResultEnable.
    const auto flag = [](const char* name, RaceFlags Self::*flags) {
        return get(name, [flags](Self& self, std::int32_t race) { return (self.*flags).has(race); },
                   {"lngRaceNo"});
    };
    return {
        setDocumentMember(),
        method("btnRenew", onDocument(btnRenew)),
        method("setKaisaiJou", onDocument(setKaisaiJou), {"strJouCD", "strNenKaiNiti"}),
        method("setJouNenKaiNiti", onDocument(selectKaisai), {"strJouNenKaiNiti"}),
        method("btnJouFix", onDocument(btnJouFix)),
        button("btnChangeInfo", u"Cha01"),
        button("btnInformation", u"Inf01"),
        button("btnPayBackOld", u"Har11"),
        button("btnRaceResultOld", u"Sei11"),
        button("btnPayBack", u"Har01"),
        raceButton("btnRaceResult", isResult),
        raceButton("btnRaceCard", isRaceCard),
        raceButton("btnOdds", isOdds),
        method("prepareKaisaiList", &Self::prepareKaisaiList),
        method("selectedKaisai", onDocument(selectedKaisai)),
        method("GetKaisai", onDocument(&Self::GetKaisai)),
        get("KaisaiList", &Self::m_meetings),
        get("JouCD", [](Self& self) { return self.m_meeting.JouCD; }),
        get("NenKaiNiti", [](Self& self) { return self.m_meeting.NenKaiNiti; }),
        get("JouNenKaiNiti", [](Self& self) { return self.m_meeting.JouNenKaiNiti; }),
        method("getRaceNum", onDocument(&Self::getRaceNum)),
        method("prepareRaceEnable", onDocument(&Self::prepareRaceEnable)),
        method("prepareRaceResultEnable", onDocument(&Self::prepareRaceResultEnable)),
        flag("RaceEnable", &Self::m_cards),
        flag("RaceResultEnable", &Self::m_results),
        flag("HorseWeightEnable", &Self::m_weights),
    };
}

void pageInfoMenu::setDocument(const Ref<Object>& browser)
{
    Page::setDocument(browser);
    // Cleared here because GetKaisai leaves the meeting as it is when the new page has no form
    // that tells it.
    m_meeting = {};
    prepareKaisaiList();
    withDocument([this](const Document& menu) { GetKaisai(menu); });
}

void pageInfoMenu::prepareKaisaiList()
{
    // Starts a new collection instead of emptying the old one, so a list that a host took earlier
    // does not change.
    m_meetings = make<Collection>();
    withDocument([this](const Document& menu) {
        for (const Node& form : meetingForms(menu))
            for (const Node& option : meetingListOf(form).options())
                m_meetings->Add(option.value().toUpper());
    });
}

bool pageInfoMenu::GetKaisai(const Document& menu)
{
    // The first "Cha01" form carries the shown meeting in its element "j". The method returns
    // False even when it finds one.
    if (const Node changes = formsOfFunction(menu, u"Cha01")[0])
        m_meeting.read(changes.item(u"j").value());
    return false;
}

std::int32_t pageInfoMenu::getRaceNum(const Document& menu)
{
    // This also clears what RaceEnable answers, so a call after prepareRaceEnable makes it False
    // for every race until that method runs again.
    m_cards = {};
    return buttonForms(menu)
        .where([](const Node& form) { return form.elementWithValue(u"submit", u"出馬"); })
        .length();
}

bool pageInfoMenu::prepareRaceEnable(const Document& menu)
{
    m_cards = {};
    // Keeps the race cards whose key starts with the noted meeting, so GetKaisai must have read
    // this page before. setDocument sees to that.
    const NodeList cards = buttonForms(menu).where([this](const Node& form) {
        return form.item(u"s") && raceKeyOf(form).left(meetingCodeLength) == m_meeting.JouNenKaiNiti &&
               isRaceCard(functionOf(form));
    });
    for (const Node& form : cards) {
        const std::int32_t race = raceNumberIn(raceKeyOf(form));
        // A key with a race number outside 1 to 12 ends the call here with an error, and later
        // cards stay unflagged.
        m_cards.set(race);
        if (containsText(form.innerText(), u"(あり)"))
            m_weights.set(race);
    }
    return !cards.empty();
}

bool pageInfoMenu::prepareRaceResultEnable(const Document& menu)
{
    const NodeList results = formsOfFunction(menu, u"Sei01");
    // Takes the result buttons of whatever meeting their keys name, without the comparison that
    // prepareRaceEnable makes.
    for (const Node& form : results)
        m_results.set(raceNumberIn(raceKeyOf(form)));
    return !results.empty();
}

} // namespace zq::wagerlink
