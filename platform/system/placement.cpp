/*
 * Carries a window's place between the widget, a struct in twips and the settings. One table ties
 * each key to its member, so loading, checking and saving cover the same four values. placementOf
 * and place undo each other: both count the position with the frame and the size without it.
 */
#include "platform/system/placement.h"

#include "platform/runtime/numbers.h"

#include <QWidget>

#include <cmath>

namespace zq {
namespace {

struct StoredValue {
    const char* key;
    int Placement::*member;
};

constexpr StoredValue storedValues[] = {
    {"MainLeft", &Placement::left},
    {"MainTop", &Placement::top},
    {"MainWidth", &Placement::width},
    {"MainHeight", &Placement::height},
};

// A window system's coordinates have 16 bits.
constexpr int largestTwips = twipsFromPixels(32767);

} // namespace

Placement loadPlacement(const SettingsSection& section)
{
    Placement placement;
    // Each value stands alone: one that is refused leaves its default, and the others still load.
    // The bound is 32767 * 15 = 491505, and a NaN fails the comparison too.
    for (const auto& [key, member] : storedValues)
        if (const auto twips = tryToDouble(section.read(key)); twips && std::abs(*twips) <= largestTwips)
            placement.*member = toLong(*twips);
    return placement;
}

void checkPlacement(const SettingsSection& section)
{
    // Converted for the failure alone; the "0" lets an absent value pass.
    for (const StoredValue& value : storedValues)
        toDouble(section.read(value.key, "0"));
}

void savePlacement(const SettingsSection& section, const Placement& placement)
{
    QMap<QString, QString> values;
    for (const auto& [key, member] : storedValues)
        values[key] = QString::number(placement.*member);
    // One write for all four, so that they are stored together.
    section.write(values);
}

Placement placementOf(const QWidget& window)
{
    return {twipsFromPixels(window.x()), twipsFromPixels(window.y()), twipsFromPixels(window.width()),
            twipsFromPixels(window.height())};
}

void place(QWidget& window, const Placement& placement)
{
    window.move(pixelsFromTwips(placement.left), pixelsFromTwips(placement.top));
    window.resize(pixelsFromTwips(placement.width), pixelsFromTwips(placement.height));
}

} // namespace zq
