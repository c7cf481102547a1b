#pragma once

#include "Ostrel/App/Peek.h"

#include <optional>

namespace ostrel {

// What the notch panel shows. Equal when the case is the same and, for a peek, the peeks are equal.
struct NotchMode {
    enum class Case { peek, closed, open, prompter, voice };

    Case kind = Case::closed;
    // Set exactly in the peek case.
    std::optional<Peek> shown;

    static NotchMode closed() { return {}; }
    static NotchMode open() { return {Case::open, std::nullopt}; }
    static NotchMode prompter() { return {Case::prompter, std::nullopt}; }
    static NotchMode voice() { return {Case::voice, std::nullopt}; }
    static NotchMode peek(Peek peek) { return {Case::peek, std::move(peek)}; }

    bool is(Case c) const { return kind == c; }
    // Whether this is a peek of the kind `Kind`.
    template <typename Kind>
    bool isPeek() const
    {
        return shown && shown->is<Kind>();
    }

    bool operator==(const NotchMode&) const = default;
};

// Where a file dragged onto the notch would go.
enum class DropZone { shelf, airDrop };

} // namespace ostrel
