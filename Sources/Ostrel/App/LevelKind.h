#pragma once

#include <variant>

namespace ostrel {

// What a level peek shows: the output volume (possibly muted) or the display's brightness.
struct LevelKind {
    struct Volume {
        bool muted = false;
        bool operator==(const Volume&) const = default;
    };
    struct Brightness {
        bool operator==(const Brightness&) const = default;
    };

    static LevelKind volume(bool muted) { return {Volume {muted}}; }
    static LevelKind brightness() { return {Brightness {}}; }

    std::variant<Volume, Brightness> value;

    bool operator==(const LevelKind&) const = default;
};

} // namespace ostrel
