/*
 * Reads a race's winning combinations, amounts and refunds from a payout table into a
 * clsPayBackRace. readPayoutBlock finds the cell of each bet type through payoutCells, readPayouts
 * splits it into pairs of combination and yen, and add_PayBack stores them in the list of that
 * type. The entries are clsOdds objects that carry Kingaku instead of odds.
 */
#include "component/pages_info/payouts.h"

#include "platform/runtime/numbers.h"

namespace zq::wagerlink {
namespace {

constexpr QStringView notSold = u"発売なし";

struct PayoutCell {
    SikiBetsu type;
    int row;
    int column;
};

// Rows and columns count within one race's block. Column 4 of row 1 is missing here because it
// holds the refunds.
constexpr PayoutCell payoutCells[] = {
    {sbWin, 1, 0},    {sbPlace, 1, 1}, {sbWakuRen, 1, 2}, {sbUmaRen, 3, 0},
    {sbUmaTan, 3, 1}, {sbWide, 1, 3},  {sbTrio, 3, 2},    {sbTrifecta, 3, 3},
};

std::int32_t numberBefore(QStringView unit, const QString& text)
{
    const auto found = findText(text, unit);
    // A text without the unit ends the read with an error instead of passing as 0. "450円" gives
    // 450.
    if (!found)
        throw Error(errors::InvalidCall);
    return toLong(text.left(found->position));
}

std::int32_t getKingakuFromText(const QString& text)
{
    return numberBefore(u"円", text);
}

// "3-12" or "7→3→15" as a key, in the page's order.
QString changeKaimeFormat(const QString& text, SikiBetsu type)
{
    QString key;
    for (qsizetype start = 0;;) {
        // The hyphen is tried only when no arrow is left in the text. "7→3→15" becomes "070315".
        auto separator = findText(text, u"→", start);
        if (!separator)
            separator = findText(text, u"-", start);
        // A length of -1 takes the rest of the text, so a single number works too: "7" gives "07".
        key += horseKey(toLong(text.mid(start, separator ? separator->position - start : -1)));
        if (!separator)
            break;
        start = separator->end();
    }
    // Bracket keys have one digit for each bracket, as in the odds list: "3-8" is "0308" at first
    // and then "38".
    return type == sbWakuRen ? key.mid(1, 1) + key.mid(3, 1) : key;
}

// The cell's inner table alternates combination and amount, or holds the one reason why there are none.
void readPayouts(const Node& cell, SikiBetsu type, clsPayBack& payouts)
{
    const NodeList items = cell.firstChild().cells();
    // With pairs in the cell, SaleMode is not touched and keeps the pbSale of a new object.
    if (items.length() == 1) {
        payouts.SaleMode = cell.innerText() == notSold ? pbNotSale : pbSuspension;
        return;
    }
    // Six cells make three pairs, as when three horses pay for place.
    const int pairs = toLong(items.length() / 2.0);
    for (int pair = 0; pair < pairs; ++pair) {
        const QString key = changeKaimeFormat(items[2 * pair].innerText(), type);
        payouts.add_PayBack(key, getKingakuFromText(items[2 * pair + 1].innerText()));
    }
}

void readRefunds(const Node& cell, clsPayBackRace& race)
{
    const NodeList items = cell.firstChild().cells();
    // The first item tells whether there are refunds. If so, it is one of them itself and is added
    // with the others.
    race.blnRestitution = items[0].innerText() != u"返還なし";
    if (race.blnRestitution)
        for (const Node& item : items)
            race.colRestitution->Add(item.innerText());
}

} // namespace

Members clsPayBack::members()
{
    return {
        method("add_PayBack", &Self::add_PayBack, {byValue("strKaime"), byValue("lngKingaku")}),
        get("Item", [](Self& self, const Variant& index) { return self.m_entries->Item(index); },
            {"vntIndexKey"}),
        get("Count", [](Self& self) { return self.m_entries->Count(); }),
        property("SaleMode", &Self::SaleMode),
        get("strSaleMode", &Self::saleModeText),
        let("strSaleMode", &Self::setSaleModeText),
        property("enmSikiBetsu", &Self::enmSikiBetsu),
    };
}

void clsPayBack::add_PayBack(const QString& key, std::int32_t yen)
{
    const auto entry = make<clsOdds>();
    entry->Kingaku = yen;
    entry->Kaime = key;
    m_entries->add(entry);
}

QString clsPayBack::saleModeText() const
{
    switch (SaleMode) {
    case pbSale:
        return "発売";
    case pbNotSale:
        return notSold.toString();
    case pbSuspension:
        return "中止";
    default:
        return {};
    }
}

void clsPayBack::setSaleModeText(const QString& text)
{
    // An empty text stands for on sale, and a text that matches neither case leaves the mode as it
    // was.
    if (text.isEmpty())
        SaleMode = pbSale;
    else if (text == notSold)
        SaleMode = pbNotSale;
}

Members clsPayBackRace::members()
{
    return {
        property("RaceNo", &Self::RaceNo),
        get("PayBackSB", &Self::PayBackSB, {"enmSikiBetsu"}),
        get("colRestitution", [](Self& self) { return self.colRestitution; }),
        property("blnRestitution", &Self::blnRestitution),
    };
}

clsPayBackRace::clsPayBackRace()
{
    // Each type gets an object of its own, so PayBackSB gives null only for a value outside sbWin
    // to sbTrifecta.
    std::ranges::generate(m_byType, make<clsPayBack>);
}

Ref<clsPayBack> clsPayBackRace::PayBackSB(SikiBetsu type) const
{
    return type >= sbWin && type <= sbTrifecta ? m_byType[type - sbWin] : nullptr;
}

void readPayoutBlock(const NodeList& rows, int firstRow, clsPayBackRace& race)
{
    // PayBackSB's result is used unchecked, so payoutCells may list real bet types only. Nothing
    // is cleared first: reading the same payouts into one race twice fails on the repeated key.
    // With firstRow 4, trio is cell 2 of row 7.
    for (const auto& [type, row, column] : payoutCells)
        readPayouts(rows[firstRow + row].cells()[column], type, *race.PayBackSB(type));
    readRefunds(rows[firstRow + 1].cells()[4], race);
}

std::int32_t getRaceNoFromText(const QString& text)
{
    return numberBefore(u"R", text);
}

} // namespace zq::wagerlink
