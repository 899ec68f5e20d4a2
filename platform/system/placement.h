#pragma once

#include "platform/system/settings_store.h"

class QWidget;

namespace zq {

inline constexpr int twipsPerPixel = 15;

constexpr int pixelsFromTwips(int twips)
{
    return twips / twipsPerPixel + twips % twipsPerPixel * 2 / twipsPerPixel;
}

constexpr int twipsFromPixels(int pixels)
{
    return pixels * twipsPerPixel;
}

// Where a window stands, in twips. The size leaves out the frame, which the window manager chooses and
// which is unknown until the window is shown.
struct Placement {
    int left = 0;
    int top = 0;
    int width = 9600;
    int height = 7200;

    bool operator==(const Placement&) const = default;
};

// A value that is absent or no number takes its default, so a damaged store never keeps a window shut.
Placement loadPlacement(const SettingsSection& section);
// Fails with error 13 if a stored value is no number.
void checkPlacement(const SettingsSection& section);
void savePlacement(const SettingsSection& section, const Placement& placement);

Placement placementOf(const QWidget& window);
void place(QWidget& window, const Placement& placement);

} // namespace zq
