/*
 * Reads the odds pages on request and offers the results as automation members. PrepareData puts
 * new lists in place and passes the document to a table reader, in OddsListPage through the
 * virtual read. PivotPage adds a step: its read first takes the pivot horse from the page's form,
 * because the table reader needs it to work out the combinations. That step also refreshes the
 * shown horse, the count and the flags that getPivotHorseFlg reports later.
 */
#include "component/pages_info/odds_pages.h"

#include "component/pages_info/odds_tables.h"
#include "platform/runtime/numbers.h"

namespace zq::wagerlink {
namespace {

Node pivotForm(const Document& page)
{
    return page.firstFormWithTypes({{u"s", u"select-one"}, {u"g", u"hidden"}});
}

// It follows the race key in the values of the list: a digit, or a letter from "A" for horse 10.
QString pivotCodeIn(const Node& listOrOption)
{
    return listOrOption.value().mid(meetingCodeLength + 1, 1).toUpper();
}

std::int32_t horseOfCode(const QString& code)
{
    // Letters sort after "9", so "C" gives 'C' - 'A' + 10 = 12, while "7" goes through toLong.
    return code > u"9" ? code.front().unicode() - u'A' + 10 : toLong(code);
}

bool isCodeOf(const QString& code, std::int32_t horse)
{
    // Horses up to 9 are compared as text, so only the exact digit matches. An empty code matches
    // no horse.
    return horse > 9 ? code > u"9" && horseOfCode(code) == horse : code == QString::number(horse);
}

bool btnPivotHorseFix(const Document& page)
{
    return Document::submit(pivotForm(page));
}

} // namespace

Members pageInfoOddsWPB::members()
{
    return {
        raceNavigationMembers(),
        get("OddsWin", &Self::m_win),
        get("OddsPlace", &Self::m_place),
        get("OddsWakuRen", &Self::m_brackets),
        method("PrepareData", &Self::PrepareData),
        raceFactMembers(),
    };
}

bool pageInfoOddsWPB::PrepareData()
{
    // Replaced before the page is read, so after a failure the lists hold only what this attempt
    // added and no figures of an earlier one.
    for (Ref<colOdds>* list : {&m_win, &m_place, &m_brackets})
        *list = make<colOdds>();
    return withDocument(
        [this](const Document& page) { return readOddsTables(page, *m_win, *m_place, *m_brackets); });
}

Members OddsListPage::membersWithList(const char* listName)
{
    return {
        raceNavigationMembers(),
        method("PrepareData", &OddsListPage::PrepareData),
        get(listName, &OddsListPage::odds),
        raceFactMembers(),
    };
}

bool OddsListPage::PrepareData()
{
    m_odds = make<colOdds>();
    return withDocument([this](const Document& page) { return read(page, *m_odds); });
}

Members pageInfoOddsUmaRen::members()
{
    return membersWithList("OddsUmaRen");
}

bool pageInfoOddsUmaRen::read(const Document& page, colOdds& odds)
{
    return readOddsUmaRen(page, odds);
}

Members pageInfoOddsUmaTan::members()
{
    return membersWithList("OddsUmaTan");
}

bool pageInfoOddsUmaTan::read(const Document& page, colOdds& odds)
{
    return readOddsUmaTan(page, odds);
}

Members pageInfoOddsWide::members()
{
    return membersWithList("OddsWide");
}

bool pageInfoOddsWide::read(const Document& page, colOdds& odds)
{
    return readOddsWide(page, odds);
}

BooleanArray noPivots()
{
    // The index starts at 1 and all 18 flags are false, so a horse's number is its index.
    return {1, QList<bool>(18)};
}

Members PivotPage::pivotMembersWithList(const char* listName)
{
    using Self = PivotPage;
    return {
        raceNavigationMembers(),
        method("setPivotHorse", &Self::setPivotHorse, {"lngHorseNo", {"blnFix", false}}),
        method("btnPivotHorseFix", onDocument(btnPivotHorseFix)),
        method("GetPivotHorse", &Self::GetPivotHorse),
        get("selectedPivotHorse", &Self::m_shown),
        get("PivotHorseNum", &Self::m_offeredCount),
        method("GetcmboPivotHorseData", &Self::GetcmboPivotHorseData),
        method("PrepareData", &Self::PrepareData),
        get(listName, &Self::odds),
        method("getPivotHorseFlg", &Self::getPivotHorseFlg, {"blnHorseFlg"}),
        fromBase({"PrepareRaceData"}),
        untypedHorseNumMember(),
        fromBase({"JouNenKaiNiti", "JouCD", "NenKaiNiti", "RaceNo", "RaceDataText"}),
    };
}

bool PivotPage::setPivotHorse(std::int32_t horse, bool submit) const
{
    return withDocument([&](const Document& page) {
        const Node form = pivotForm(page);
        const auto isWanted = [&](const Node& option) { return isCodeOf(pivotCodeIn(option), horse); };
        // Fails before anything is submitted when the page has no such form or does not offer the
        // horse.
        if (!form || !selectOption(form.item(u"s").options().first(isWanted)))
            return false;
        // Selecting alone changes just the list in the form. m_shown follows at the next
        // GetcmboPivotHorseData.
        if (submit)
            form.submit();
        return true;
    });
}

std::int32_t PivotPage::GetPivotHorse()
{
    return GetcmboPivotHorseData() ? m_shown : 0;
}

bool PivotPage::GetcmboPivotHorseData()
{
    // Cleared first, so a page without the form leaves a count of 0, which getPivotHorseFlg takes
    // as nothing to report.
    m_offeredCount = m_shown = 0;
    m_offered = noPivots();
    return withDocument([this](const Document& page) {
        const Node form = pivotForm(page);
        if (!form)
            return false;
        const Node list = form.item(u"s");
        m_offeredCount = list.options().length();
        // The value of the list is that of its selected option, hence the horse that the page
        // shows.
        m_shown = horseOfCode(pivotCodeIn(list));
        // The number comes from the first two characters of the option's text here, not from the
        // one-character code in its value.
        for (const Node& option : list.options())
            m_offered.at(toLong(option.text().left(2))) = true;
        return true;
    });
}

bool PivotPage::getPivotHorseFlg(BooleanArray& offered) const
{
    // The caller's array stays untouched in this case. Otherwise it needs the indexes 1 to 18, as
    // each of them is written.
    if (m_offeredCount <= 0)
        return false;
    std::int32_t horse = 1;
    for (const bool flag : m_offered.items)
        offered.at(horse++) = flag;
    return true;
}

bool PivotPage::read(const Document& page, colOdds& odds)
{
    // A pivot of 0, as without a form, ends the read with the new list still empty.
    const std::int32_t pivot = GetPivotHorse();
    return pivot > 0 && readPivot(page, pivot, odds);
}

Members pageInfoOddsTrio::members()
{
    return pivotMembersWithList("OddsTrio");
}

bool pageInfoOddsTrio::readPivot(const Document& page, int pivot, colOdds& odds) const
{
    return readOddsTrio(page, pivot, odds);
}

Members pageInfoOddsTrifecta::members()
{
    return pivotMembersWithList("OddsTrif");
}

bool pageInfoOddsTrifecta::readPivot(const Document& page, int pivot, colOdds& odds) const
{
    return readOddsTrif(page, pivot, odds);
}

} // namespace zq::wagerlink
