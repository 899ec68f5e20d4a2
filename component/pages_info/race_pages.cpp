/*
 * Reads the race card, a day's payouts and the result of one race out of the information site's
 * pages into collections that the host fetches as properties. Each class publishes its members in
 * a table. The host calls PrepareData, which finds the wanted table by known text in it, fills the
 * collections row by row and tells whether it found what it needs. The getters hand out what the
 * last read left, so PrepareData has to come first. Both payout readers leave the rows of a race
 * to readPayoutBlock.
 */
#include "component/pages_info/race_pages.h"

#include "component/pages_info/horses.h"
#include "component/pages_info/odds_tables.h"
#include "component/pages_info/payouts.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"

namespace zq::wagerlink {
namespace {

// Each heading of the race card, and the property of a runner that it fills.
constexpr std::pair<QStringView, const char*> cardColumns[] = {
    {u"枠番", "WakuBan"}, {u"馬番", "HorseNo"},       {u"馬名", "HorseName"},
    {u"性齢", "SexAge"},  {u"馬体重", "HorseWeight"}, {u"増減", "WeightChange"},
    {u"騎手", "Jockey"},  {u"負担重量", "JKWeight"},  {u"調教師名", "Trainer"},
};
// A card may have more headings than cardColumns knows, as readRaceCard passes over unknown ones,
// but with more than this many it fails.
constexpr int mostCardColumns = 12;

// In the order of the cells in a result row, since readHorseResultTable goes by position and not
// by heading.
constexpr const char* finisherColumns[] = {"Placing", "WakuBan", "HorseNo", "HorseName", "Margin"};

bool isRaceCard(const Node& body)
{
    return body.childNodes().length() > 3 && body.firstChild().innerText().contains(u"枠番");
}

// It may be wrapped in other elements, and in the first cell of tables that only lay out the page.
Node findPayBackTable(const Node& container)
{
    // Searches depth first, so the first match in page order wins. A table that is not the wanted
    // one is entered through its first cell alone.
    for (const Node& element : container.children()) {
        Node inner = element;
        if (element.is(u"TABLE")) {
            const NodeList cells = element.cells();
            // The length test comes first, so cells 1 and 2 are known to exist when their text is
            // compared.
            if (cells.length() > 5 && cells[1].innerText() == u"単勝" && cells[2].innerText() == u"複勝")
                return element;
            inner = cells[0];
        }
        if (const Node table = inner ? findPayBackTable(inner) : Node())
            return table;
    }
    return {};
}

Node raceListForm(const Document& page)
{
    return page.firstFormWithTypes({{u"y", u"select-one"}});
}

bool setResultRace(const Document& page, std::int32_t race)
{
    const Node form = raceListForm(page);
    // This only selects the race. The page changes when showResultRace submits the same form.
    return form && selectRace(form.item(u"y"), race);
}

bool showResultRace(const Document& page)
{
    return Document::submit(raceListForm(page));
}

// Each side of a result is a table of a title and, below it, the table that holds the content.
Node contentOf(const Node& side)
{
    return side.firstChild().cells()[1].firstChild();
}

} // namespace

Members pageInfoRaceCard::members()
{
    return {
        fromBase({"setRace", "PrepareRaceData", "HorseNum", "setOddsPage", "btnRaceOPageFix"}),
        plainNavigationMembers(),
        method("PrepareData", onDocument(&Self::findRaceCardTable)),
        fromBase({"JouNenKaiNiti", "JouCD", "NenKaiNiti", "RaceNo"}),
        get("RaceCard", &Self::m_runners),
        fromBase({"RaceDataText"}),
    };
}

bool pageInfoRaceCard::findRaceCardTable(const Document& page)
{
    bool found = false;
    // The search goes on after a match, so with several cards on the page the last one stays in
    // m_runners. With none, the runners of the previous read stay.
    for (const Node& body : tableBodies(page)) {
        if (isRaceCard(body)) {
            readRaceCard(body);
            found = true;
        }
    }
    return found;
}

void pageInfoRaceCard::readRaceCard(const Node& table)
{
    m_runners = make<Collection>();
    const NodeList rows = table.rows();
    const NodeList headings = rows[0].cells();
    // By now m_runners is already the new collection, so after this error the host sees it empty.
    if (headings.length() > mostCardColumns)
        throw Error(errors::SubscriptOutOfRange);

    for (int row = 1; row < rows.length(); ++row) {
        const auto runner = make<clsHorseCard>();
        const NodeList cells = rows[row].cells();
        // Cells are matched to headings by position, and the heading text decides which property
        // is filled. The columns may therefore change places on the page without harm.
        for (int column = 0; column < headings.length(); ++column) {
            const QString text = cells[column].innerText();
            const QString heading = headings[column].innerText();
            for (const auto& [known, property] : cardColumns)
                if (heading == known)
                    runner->assign(property, text);
        }
        // The key is the row's position, "01" for the first row below the headings, and not the
        // number read from the 馬番 column.
        m_runners->Add(runner, formatNumber(row, u"00"));
    }
}

Members pageInfoPayBack::members()
{
    return {
        plainNavigationMembers(),
        method("PrepareData", &Self::PrepareData),
        get("PayBackRaces", &Self::m_races),
    };
}

bool pageInfoPayBack::PrepareData()
{
    // Replaced before the page is looked at, so a failed read leaves no payouts of an earlier day
    // behind.
    m_races = make<Collection>();
    return withDocument([this](const Document& page) {
        const Node table = findPayBackTable(page.body());
        // A table of a single row counts as having no payouts.
        if (!table || table.rows().length() <= 1)
            return false;
        readPayBackTable(table.rows());
        return true;
    });
}

void pageInfoPayBack::readPayBackTable(const NodeList& rows)
{
    // The division is done in double, so toLong gets the fraction of an incomplete block as well.
    const int blocks = toLong(rows.length() / double{payoutBlockRows});
    for (int block = 0; block < blocks; ++block) {
        const int firstRow = block * payoutBlockRows;
        const auto race = make<clsPayBackRace>();
        // The block's first cell names the race, which also gives the key: race 3 is found under
        // "03".
        race->RaceNo = getRaceNoFromText(rows[firstRow].cells()[0].innerText());
        readPayoutBlock(rows, firstRow, *race);
        m_races->Add(race, formatNumber(race->RaceNo, u"00"));
    }
}

Members pageInfoRaceResult::members()
{
    return {
        plainNavigationMembers(),
        method("setRace", onDocument(setResultRace), {"lngRaceNo"}),
        method("btnRaceOPageFix", onDocument(showResultRace)),
        untypedHorseNumMember(),
        fromBase({"JouNenKaiNiti", "JouCD", "NenKaiNiti", "RaceNo"}),
        method("PrepareData", &Self::PrepareData),
        get("PayBackRaces", &Self::m_races),
        get("HorseResults", &Self::m_finishers),
    };
}

bool pageInfoRaceResult::PrepareData()
{
    m_races = make<Collection>();
    return withDocument([this](const Document& page) {
        for (const Node& element : page.body().children()) {
            // The sides are cells of the element holding this heading: the first has the finishers
            // and the third the payouts.
            if (containsText(element.innerText(), u"払戻情報")) {
                const NodeList sides = element.cells();
                readHorseResultTable(contentOf(sides[0]));
                readPayBackTable(contentOf(sides[2]));
            }
        }
        // Success depends on the payouts alone. m_finishers is replaced only when a result table
        // is read, so it outlives a page without one.
        return m_races->Count() > 0;
    });
}

void pageInfoRaceResult::readHorseResultTable(const Node& table)
{
    m_finishers = make<Collection>();
    const NodeList rows = table.rows();
    for (int row = 1; row < rows.length(); ++row) {
        const auto finisher = make<clsHorseResult>();
        const NodeList cells = rows[row].cells();
        for (int column = 0; const char* property : finisherColumns)
            finisher->assign(property, cells[column++].innerText());
        m_finishers->Add(finisher);
    }
}

void pageInfoRaceResult::readPayBackTable(const Node& table)
{
    const auto race = make<clsPayBackRace>();
    readPayoutBlock(table.rows(), 0, *race);
    // Added without a key, unlike the races of pageInfoPayBack, so the host reaches it by
    // position.
    m_races->Add(race);
}

} // namespace zq::wagerlink
