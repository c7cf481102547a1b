#pragma once

namespace platform {
class SyntheticKeys;
}

namespace ostrel {

// Pastes into whatever window has the keyboard focus.
struct AutoPaster {
    // Ctrl+V alone, with the keys the user holds let go for it; nothing when the desktop takes no
    // synthetic input.
    static void pasteIntoFrontApp(platform::SyntheticKeys& keys);
};

} // namespace ostrel
