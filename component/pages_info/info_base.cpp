/*
 * Drives the pages of the information site and reads the meeting, race and number of runners from
 * them. pageInfoBase does the work: setDocument stores the browser and notes meeting and race,
 * while HorseNum reads the page anew at each call. To move on, a host chooses with setRace and
 * setOddsPage and then sends the form with btnRaceOPageFix. An InfoPage owns a pageInfoBase, and
 * fromBase copies members of that class into the page's list so that they run on the owned object.
 */
#include "component/pages_info/info_base.h"

#include "platform/runtime/numbers.h"

namespace zq::wagerlink {
namespace {

// A kind that is missing here has no code, and changeEnmtoString answers it with an empty text.
constexpr std::pair<OddsPage, const char*> pageCodes[] = {
    {odpsRACECARD, "Den01"},
    {odpsOdds_WPB, "Ota01"},
    {odpsOdds_UMAREN, "Oum01"},
    {odpsOdds_UMAREN_NINKI, "Oum02"},
    {odpsOdds_UMATAN, "Out01"},
    {odpsOdds_UMATAN_NINKI, "Out02"},
    {odpsOdds_WIDE, "Owi01"},
    {odpsOdds_TRIO, "Osa00"},
    {odpsOdds_TRIO_NINKI, "Osa02"},
    {odpsOdds_TRIFECTA, "Ost00"},
    {odpsOdds_TRIFECTA_NINKI, "Ost02"},
};

bool btnGoInfoMenu(const Document& page)
{
    return page.submitFormsWithButton(u"メインメニュー");
}

bool setRace(const Document& page, std::int32_t race)
{
    // Only chooses the race and sends nothing. The result is False when no form has both lists.
    const Node form = page.firstFormWithTypes({{u"g", u"select-one"}, {u"s", u"select-one"}});
    return form && selectRace(form.item(u"s"), race);
}

Node pageKindForm(const Document& page)
{
    return page.firstFormWithTypes({{u"g", u"select-one"}});
}

bool btnRaceOPageFix(const Document& page)
{
    return Document::submit(pageKindForm(page));
}

// From a line such as "出走頭数：16頭".
std::optional<std::int32_t> runnersIn(const QString& line)
{
    const qsizetype label = line.indexOf(u"出走頭数");
    const auto colon = label < 0 ? std::nullopt : findText(line, u":", label);
    if (!colon)
        return std::nullopt;
    // The search starts after the colon because the label itself contains 頭. In the line above,
    // the colon ends at 5 and the unit stands at 7, which leaves "16".
    const qsizetype unit = line.indexOf(u'頭', colon->end());
    // Covers a missing unit, which gives -1, as well as a unit with nothing before it.
    if (unit <= colon->end())
        return std::nullopt;
    return toLong(line.mid(colon->end(), unit - colon->end()));
}

} // namespace

bool btnRenew(const Document& page)
{
    return page.submitFormsWithButton(u"更新");
}

Members clsOddsPage::members()
{
    return {
        property("enmOddsPage", &Self::enmOddsPage),
        method("changeEnmtoString", &Self::changeEnmtoString, {{"enmOddsPage", odpsNothing}}),
    };
}

QString clsOddsPage::changeEnmtoString(OddsPage& kind) const
{
    if (kind == odpsNothing)
        kind = enmOddsPage;
    for (const auto& [known, code] : pageCodes)
        if (known == kind)
            return code;
    return {};
}

Members pageInfoBase::members()
{
    const auto browser = [](Self& self) { return Ref<Object>(self.control()); };
    return {
        method("btnRenew", onDocument(btnRenew)),
        method("btnGoInfoMenu", onDocument(btnGoInfoMenu)),
        method("setRace", onDocument(setRace), {"lngRaceNo"}),
        method("setOddsPage", &Self::setOddsPage, {"enmOddsPage"}),
        method("btnRaceOPageFix", onDocument(btnRaceOPageFix)),
        method("getMyPage", browser),
        get("ObjWebBrowser", browser),
        set("ObjWebBrowser", &Self::setDocument),
        method("GetKaisai", &Self::GetKaisai),
        get("JouNenKaiNiti", [](Self& self) { return self.m_meeting.JouNenKaiNiti; }),
        get("JouCD", [](Self& self) { return self.m_meeting.JouCD; }),
        get("NenKaiNiti", [](Self& self) { return self.m_meeting.NenKaiNiti; }),
        get("RaceNo", &Self::m_race),
        get("HorseNum", &Self::HorseNum),
        method("PrepareRaceData", [](Self& self) { return self.HorseNum() > 0; }),
        // Nothing fills the four rows, but hosts may ask for them.
        get("RaceDataText",
            [](Self&, std::int32_t row) { return QString(row >= 0 && row <= 3 ? "" : "Error"); }, {"lngRow"}),
    };
}

void pageInfoBase::setDocument(const Ref<Object>& browser)
{
    // The browser has to be stored first, because GetKaisai reads the page through it.
    Page::setDocument(browser);
    GetKaisai();
}

bool pageInfoBase::GetKaisai()
{
    withDocument([this](const Document& page) {
        // Takes the first form whose function is not "Mnu01". Without such a form the earlier
        // meeting and race stay.
        const Node form = page.forms().first([](const Node& each) {
            const Node function = each.item(u"g");
            return function && function.value() != u"Mnu01";
        });
        if (!form)
            return;
        const QString key = form.item(u"s").value();
        m_meeting.read(key);
        m_race = raceNumberIn(key);
    });
    // False whether or not a form was found, so the outcome shows only in the properties for
    // meeting and race.
    return false;
}

bool pageInfoBase::setOddsPage(OddsPage& kind) const
{
    // The kind goes on by reference, so odpsNothing is replaced in the caller's variable too. The
    // option's value must equal the code exactly.
    const QString code = m_kinds->changeEnmtoString(kind);
    return withDocument([&](const Document& page) {
        const Node form = pageKindForm(page);
        return form && selectOption(form.item(u"g").options().first(
                           [&](const Node& option) { return option.value() == code; }));
    });
}

std::int32_t pageInfoBase::HorseNum() const
{
    return withDocument([](const Document& page) {
        std::int32_t runners = 0;
        // Looks only at text that stands directly in the body. A later line with a count overrides
        // an earlier one, and lines without a count change nothing.
        for (const Node& node : page.body().childNodes())
            if (node.is(u"#text"))
                runners = runnersIn(node.text()).value_or(runners);
        return std::max(runners, 0);
    });
}

void InfoPage::setDocument(const Ref<Object>& browser)
{
    Page::setDocument(browser);
    // The forwarded members run on the owned pageInfoBase, which needs the browser as well and
    // notes meeting and race on receiving it.
    m_base->setDocument(browser);
}

Members fromBase(std::initializer_list<const char*> names)
{
    const ClassInfo& base = pageInfoBase::staticClass();
    Members members;
    for (const char* name : names) {
        // The copy keeps the declaration of the base member. Only its run function is replaced, so
        // that it acts on the page's pageInfoBase instead of the page.
        Member member = base.member(base.idOf(name), Access::Call);
        member.run = [run = member.run](Object& page, std::span<Variant> arguments) {
            // The cast throws for an object that is not an InfoPage, so these members belong only
            // in the lists of classes derived from it.
            return run(dynamic_cast<InfoPage&>(page).base(), arguments);
        };
        members.push_back(std::move(member));
    }
    return members;
}

Member untypedHorseNumMember()
{
    return get("HorseNum", [](InfoPage& page) { return Variant(page.base().HorseNum()); });
}

Members raceNavigationMembers()
{
    // Already contains the plain group, so a list that uses this one need not add it.
    return {fromBase({"setRace", "setOddsPage", "btnRaceOPageFix"}), plainNavigationMembers()};
}

Members raceFactMembers()
{
    return fromBase(
        {"JouNenKaiNiti", "JouCD", "NenKaiNiti", "RaceNo", "HorseNum", "RaceDataText", "PrepareRaceData"});
}

Members plainNavigationMembers()
{
    // setDocument is not taken from the base, because InfoPage has to hand the browser to itself
    // and to its pageInfoBase.
    return {fromBase({"btnRenew", "btnGoInfoMenu"}), setDocumentMember()};
}

} // namespace zq::wagerlink
