#pragma once

#include "ViewKit/Color.h"

namespace ostrel {

// The voice panel's colours. The panel always sits on the notch's black, so each colour is the
// same in the light and the dark appearance.
struct VoiceTint {
    static inline const viewkit::Color core = viewkit::Color::rgb(0x5C63FF);
    static inline const viewkit::Color edge = viewkit::Color::rgb(0xB8C2FF);
    static inline const viewkit::Color navy = viewkit::Color::rgb(0x1A146B);
    static inline const viewkit::Color text = viewkit::Color::white().opacity(0.88);
    static inline const viewkit::Color muted = viewkit::Color::white().opacity(0.5);
};

} // namespace ostrel
