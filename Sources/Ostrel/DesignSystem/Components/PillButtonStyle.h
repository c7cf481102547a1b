#pragma once

#include "ViewKit/Button.h"

namespace ostrel {

// The settings, permission and welcome views' button, in four kinds, with a wash while hovered.
// Draws with the dynamic Palette colours and the current accent (AccentColorKey).
struct PillButtonStyle {
    enum class Kind { primary, outline, accent, subtle };

    Kind kind = Kind::primary;
    bool compact = false;

    // One button's look.
    struct PillBody {
        viewkit::ButtonStyleConfiguration configuration;
        Kind kind;
        bool compact;

        viewkit::Color fill(bool hovering) const;
        viewkit::View body() const;
    };

    viewkit::View operator()(const viewkit::ButtonStyleConfiguration& configuration) const
    {
        return PillBody {configuration, kind, compact};
    }
};

} // namespace ostrel
