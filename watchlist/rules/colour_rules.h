#pragma once

#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace zq::watchlist {

// As the analysis tool stores it: red in the lowest byte, then green and blue.
using Colour = std::int32_t;

// A rate above the threshold is painted, unless the colour is 0 or less.
struct RateColour {
    Colour colour = 0;
    std::int32_t threshold = 0;
};

struct ColorSettings {
    RateColour returnRate; // 回収率
    RateColour winRate;    // 勝率
    RateColour topTwoRate; // 連対率
    RateColour placeRate;  // 複勝率
};

// 0 for the empty text; any other that is no number fails with error 13.
float funCellValue(QStringView text);

// Which cells of a list are painted. Columns count from 0, in the order of their item names.
class ColourRules {
public:
    ColourRules() = default;
    ColourRules(const QStringList& items, const ColorSettings& settings);

    bool paintsRates(int column) const { return m_rates[column].colour > 0; }
    // A rate is judged as the cell shows it, so one that reads 20.0 is not above 20.
    std::optional<Colour> colourOf(int column, QStringView shownText, Colour favouriteColour) const;

private:
    std::vector<RateColour> m_rates;
    int m_nameColumn = -1;
};

} // namespace zq::watchlist
