#pragma once

#include "ViewKit/View.h"

namespace viewkit {

enum class ButtonRole { normal, cancel, destructive };

// What a button style draws from: the label and the button's current state.
struct ButtonStyleConfiguration {
    View label;
    bool isPressed = false;
    bool isHovered = false;
    bool isEnabled = true;
    ButtonRole role = ButtonRole::normal;
};
using ButtonStyle = std::function<View(const ButtonStyleConfiguration&)>;

// The style buttons in a subtree use (`View::buttonStyle`); the default shows the label,
// dimmed while pressed or disabled.
struct ButtonStyleKey {
    using Value = ButtonStyle;
    static Value defaultValue();
};

// Runs `action` when tapped (or its keyboard shortcut is pressed) while enabled.
View Button(View label, std::function<void()> action, ButtonRole role = ButtonRole::normal);
View Button(const QString& title, std::function<void()> action, ButtonRole role = ButtonRole::normal);

} // namespace viewkit
