/*
 * Turns the texts of odds cells into clsOdds entries and keeps them in a collection keyed by
 * combination. A text enters through Add_Odds or Add_OddsTwo, which sort it into scratched, not on
 * sale or a figure and then hand the entry to add. The display methods work from the entry's
 * fields alone.
 */
#include "component/pages_info/odds.h"

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"

namespace zq::wagerlink {
namespace {

constexpr QStringView scratchedMark = u"取消";

bool isDashes(const QString& text)
{
    return text.size() >= 6 && text.size() <= 8 && text.count(u'-') == text.size();
}

} // namespace

QString horseKey(double number)
{
    return formatNumber(number, u"00");
}

Members clsOdds::members()
{
    return {
        property("Torikeshi", &Self::Torikeshi),
        property("Odds", &Self::Odds),
        property("Kingaku", &Self::Kingaku),
        property("Kaime", &Self::Kaime),
        property("OddsLo", &Self::OddsLo),
        property("OddsHi", &Self::OddsHi),
        method("outputOdds4L", &Self::outputOdds4L),
        method("makeDispKaime", &Self::makeDispKaime),
        property("Sale", &Self::Sale),
    };
}

QString clsOdds::outputOdds4L() const
{
    // The first pattern that fits in four characters wins: 12.3 stays "12.3", 123.4 is too long
    // with its decimal and becomes " 123", and 12345 fits neither way and gets the star.
    constexpr int width = 4;
    if (Torikeshi)
        return "----";
    for (const char16_t* pattern : {u"0.0", u"0"})
        if (const QString figure = formatNumber(Odds, pattern); figure.size() <= width)
            return figure.rightJustified(width);
    return " ☆ ";
}

QString clsOdds::makeDispKaime() const
{
    // Two digits a horse: "0312" becomes " 3-12". A key of any other length gives an empty text.
    QStringList numbers;
    if (Kaime.size() == 2 || Kaime.size() == 4 || Kaime.size() == 6)
        for (qsizetype at = 0; at < Kaime.size(); at += 2)
            numbers.append(QString::number(toLong(Kaime.mid(at, 2))).rightJustified(2));
    return numbers.join(u'-');
}

Members colOdds::members()
{
    const Parameter scratched("blnTorikeshi", false);
    return {
        property("OddsTime", &Self::OddsTime),
        method("Add_Odds", &Self::Add_Odds, {byValue("strKaime"), byValue("strOdds"), scratched}),
        method("Add_OddsTwo", &Self::Add_OddsTwo,
               {byValue("strKaime"), byValue("strOddsLo"), byValue("strOddsHi"), scratched}),
        get("Item", &Self::Item, {"vntIndexKey"}),
        get("Count", &Self::Count),
        get("col", &Self::col),
        property("strOddsTime", &Self::strOddsTime),
    };
}

void colOdds::Add_Odds(const QString& key, const QString& odds, bool& scratched)
{
    const auto entry = make<clsOdds>();
    if (const QString figure = trim(odds); figure == scratchedMark)
        scratched = true;
    else if (figure.isEmpty() || isDashes(figure))
        entry->Sale = false;
    else
        entry->Odds = toDouble(figure);
    // add takes the collection's key from Kaime, so it has to be set before that call.
    entry->Kaime = key;
    // The flag is read as well as written: a caller that passes it in as true gets a scratched
    // entry whatever the text says.
    entry->Torikeshi = scratched;
    add(entry);
}

void colOdds::Add_OddsTwo(const QString& key, const QString& low, const QString& high, bool& scratched)
{
    const auto entry = make<clsOdds>();
    // The low text alone picks the case; the high one is read only when there is a range.
    if (const QString figure = trim(low); figure == scratchedMark) {
        scratched = true;
    } else if (figure.isEmpty()) {
        entry->Sale = false;
    } else {
        entry->OddsLo = toDouble(figure);
        entry->OddsHi = toDouble(high);
    }
    entry->Kaime = key;
    entry->Torikeshi = scratched;
    add(entry);
}

void colOdds::addCell(const QString& key, const QString& odds)
{
    // A new flag for each cell keeps one scratching from marking the cells after it.
    bool scratched = false;
    Add_Odds(key, odds, scratched);
}

void colOdds::addCells(const QString& key, const QString& low, const QString& high)
{
    bool scratched = false;
    Add_OddsTwo(key, low, high, scratched);
}

} // namespace zq::wagerlink
