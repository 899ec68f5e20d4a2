#pragma once

#include <QString>

#include <array>
#include <vector>

namespace zq::betdesk {

// The values are the indexes of the window's options, and up to Trio also the analysis tool's kinds.
enum class BetType { None, Win, Place, BracketQuinella, Quinella, Wide, Exacta, Trio, Trifecta };
enum class BetMethod { Normal = 0, Wheel = 2, Box = 3, Formation = 4 };

inline constexpr std::array betTypes{BetType::Win,      BetType::Place,   BetType::BracketQuinella,
                                     BetType::Quinella, BetType::Wide,    BetType::Exacta,
                                     BetType::Trio,     BetType::Trifecta};
inline constexpr std::array betMethods{BetMethod::Normal, BetMethod::Wheel, BetMethod::Box,
                                       BetMethod::Formation};

QString captionOf(BetType type);
QString captionOf(BetMethod method);
// None for a text that is no bet type's caption.
BetType betTypeNamed(QStringView caption);

// How the list writes a combination of the type: so many numbers of so many digits, joined by "-" (05, 3-6,
// 01-02, 01-02-03). A bracket has one digit and a horse two.
struct CombinationShape {
    int numbers = 0;
    int digits = 0;
    bool brackets = false;
};

// Of no numbers for None.
CombinationShape shapeOf(BetType type);

bool offersMethod(BetType type, BetMethod method);
// Two numbers in any order.
bool isUnorderedPair(BetType type);

inline constexpr int padCount = 3;
inline constexpr int mostRunners = 18;
// The ninth cell of a bracket pad, "ｿﾞﾛ目", which pairs a bracket with itself.
inline constexpr int sameBracket = 9;

enum class PadLayout { OneHorsePad, AllHorsePads, OneBracketPad, AllBracketPads };

struct PadArrangement {
    PadLayout layout = PadLayout::OneHorsePad;
    int padsShown = 1;
    int boxesShown = 1; // the 全通り boxes
    std::array<QString, padCount> labels;
};

PadArrangement arrangementOf(BetType type, BetMethod method);

// The selected cells of one pad, ascending.
using Numbers = std::vector<int>;

struct Selection {
    BetType type = BetType::None;
    BetMethod method = BetMethod::Normal;
    std::array<Numbers, padCount> pads;
};

} // namespace zq::betdesk
