#pragma once

#include <QString>

namespace ostrel {

// The arithmetic of the volume and brightness levels: the media keys' steps and what the level
// bar shows for a level from 0 to 1 (a level past either end counts as that end, one that is no
// number as 0).
struct LevelRules {
    // One step up or down from `level` on a scale of 16 steps (64 when `fine`), clamped to 0…1.
    static double stepped(double level, bool up, bool fine);
    // The level as a whole percentage, halves away from zero.
    static int percent(double level);
    // The width of the bar's fill: its share of `available`, at least 6 points for any level above 0.
    static double fillWidth(double available, double level);
    // The symbol beside the bar.
    static QString volumeSymbol(double level, bool muted);
    static QString brightnessSymbol(double level);
    // Read aloud as the bar's value: "40 percent".
    static QString spokenValue(double level);

    static constexpr double minimumFill = 6;
};

} // namespace ostrel
