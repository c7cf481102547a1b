#pragma once

#include "Platform/Accessibility.h"

#include <QChar>
#include <QString>

#include <optional>

namespace ostrel {

// Looks at the focused text field of whatever application is in front, afresh on every call,
// through the desktop's accessibility bus. Each reading is a question for the accessibility queue:
// it runs on the queue's thread with the service it is handed. Without that bus every reading
// gives the neutral answer, and a password field's text is never read.
class FocusedField {
public:
    // What a hold captures as listening starts.
    struct Capture {
        std::optional<platform::AccessibleElement> element;
        // Whether the focused element takes typed text.
        bool editable = false;
        // The selected text of a field that takes text; none when nothing (or only an empty text)
        // is selected.
        std::optional<QString> selection;

        bool operator==(const Capture&) const = default;
    };
    // Where typed text goes: the focused element and the characters just before the caret (or
    // selection) and just after it.
    struct Caret {
        std::optional<platform::AccessibleElement> element;
        std::optional<QChar> before;
        std::optional<QChar> after;

        bool operator==(const Caret&) const = default;
    };

    static Capture capture(platform::Accessibility& accessibility);
    static Caret caret(platform::Accessibility& accessibility);
};

} // namespace ostrel
