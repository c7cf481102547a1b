#pragma once

#include "Ostrel/App/LevelKind.h"
#include "ViewKit/View.h"

namespace ostrel {

// The notch's level peek content after a volume, mute or brightness key: an icon, a capsule bar
// filled to the level and the level as a number. It fills the width it is given.
struct LevelBar {
    LevelKind kind;
    double value = 0; // 0…1; LevelRules bounds any other reading

    QString symbol() const;
    viewkit::Color fill() const;
    // What a screen reader calls the row: "Brightness", "Volume, muted" or "Volume".
    QString label() const;

    viewkit::View body() const;
};

} // namespace ostrel
