#pragma once

#include "Ostrel/DesignSystem/AppTheme.h"

namespace ostrel {

// The environment value `palette`: the main window's root sets it for its tree; a view shown
// anywhere else draws with graphite and ember.
struct PaletteKey {
    using Value = ThemePalette;
    static const Value& defaultValue()
    {
        static const Value fallback = palette(AppTheme::graphite, AccentColor::ember);
        return fallback;
    }
};

} // namespace ostrel
