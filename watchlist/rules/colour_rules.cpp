/*
 * Decides which cells of the list are painted and in what colour. The constructor matches each
 * item name once to its rate settings, and colourOf then judges single cells by column, shown text
 * and favourite colour.
 */
#include "watchlist/rules/colour_rules.h"

#include "platform/runtime/numbers.h"

namespace zq::watchlist {
namespace {

// Matches by substring, so 単回収率 and 複回収率 both take the 回収率 settings. Other items get the colour 0,
// which is not painted.
RateColour rateColourOf(const QString& item, const ColorSettings& settings)
{
    // 複勝率 comes first because it contains 勝率.
    static constexpr std::pair<QStringView, RateColour ColorSettings::*> rates[] = {
        {u"複勝率", &ColorSettings::placeRate},
        {u"勝率", &ColorSettings::winRate},
        {u"連対率", &ColorSettings::topTwoRate},
        {u"回収率", &ColorSettings::returnRate},
    };
    for (const auto& [word, rate] : rates)
        if (item.contains(word))
            return settings.*rate;
    return {};
}

} // namespace

float funCellValue(QStringView text)
{
    return text.isEmpty() ? 0 : toSingle(text);
}

ColourRules::ColourRules(const QStringList& items, const ColorSettings& settings) : m_rates(items.size())
{
    for (int column = 0; column < items.size(); ++column) {
        if (items[column].startsWith(u"名称"))
            m_nameColumn = column;
        else
            m_rates[column] = rateColourOf(items[column], settings);
    }
}

std::optional<Colour> ColourRules::colourOf(int column, QStringView shownText, Colour favouriteColour) const
{
    if (column == m_nameColumn && favouriteColour != 0)
        return favouriteColour;
    // The column is tested first, so that text such as a horse's name is never converted to a
    // number, which would fail.
    if (paintsRates(column) && double{funCellValue(shownText)} > m_rates[column].threshold)
        return m_rates[column].colour;
    return std::nullopt;
}

} // namespace zq::watchlist
