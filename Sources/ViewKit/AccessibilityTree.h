#pragma once

#include "ViewKit/Element.h"

#include <QString>
#include <vector>

namespace viewkit {

// What assistive technologies are shown of a laid-out tree. The tree is flattened to the
// elements a person would name: texts, labelled images, controls, native fields and labelled
// groups. A chain of single-child wrappers (padding, frames, modifiers) is one such element,
// and a control reads as one, named by its label or by the texts inside it.
class AccessibilityTree {
public:
    enum class Kind { text, image, control, hosted, group };

    struct Summary {
        Kind kind = Kind::group;
        AccessibilityRole role = AccessibilityRole::none;
        QString name;
        QString value;
        QString help;
        bool selected = false;
        bool enabled = true;
        // The subtree reads as one element.
        bool combined = false;
        // The element a press acts on (one with a tap or a pop-up), if any.
        const Element* action = nullptr;
        // The element holding the value it steps, if it is adjustable.
        const Element* adjustable = nullptr;
        // The element whose native widget stands for this one, if any.
        const Element* hosted = nullptr;
        // The element Tab stops at for it, if any.
        const Element* focusStop = nullptr;
        // The element the exposed frame is taken from: the control, else the unit itself.
        const Element* framed = nullptr;
    };

    // Whether `e` is exposed on its own (it may still sit under a hidden ancestor).
    static bool isUnit(const Element& e);
    static Summary summary(const Element& unit);
    // The units of a whole tree: the root itself, or the nearest exposed elements under it.
    static std::vector<const Element*> topLevel(const Element& root);
    // The units directly under a group; a control, text or field has none.
    static std::vector<const Element*> children(const Element& unit);
};

} // namespace viewkit
