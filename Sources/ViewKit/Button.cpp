#include "ViewKit/Button.h"

#include "ViewKit/ModifierNode.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"

namespace viewkit {

ButtonStyleKey::Value ButtonStyleKey::defaultValue()
{
    return [](const ButtonStyleConfiguration& c) {
        return c.label.opacity(!c.isEnabled ? 0.4 : c.isPressed ? 0.6 : 1.0);
    };
}

View View::buttonStyle(std::function<View(const ButtonStyleConfiguration&)> style) const
{
    return environment<ButtonStyleKey>(std::move(style));
}

namespace {

struct ButtonView {
    View label;
    std::function<void()> action;
    ButtonRole role;

    View body() const
    {
        const auto pressed = state(false);
        const auto hovered = state(false);
        const Environment& env = currentEnvironment();
        const ButtonStyle style = env.value<ButtonStyleKey>();
        const View look = style({label, pressed(), hovered(), env.enabled, role}).contentShape(Rectangle());
        return withInfo(look, QStringLiteral("Button"), [pressed, hovered, action = action](Element::Details& info) {
            Interaction& i = info.interaction;
            i.tap = action;
            i.pressing = [pressed](bool on) { pressed = on; };
            i.hover = [hovered](bool on) { hovered = on; };
            i.focusable = true;
            info.accessibilityRole = AccessibilityRole::button;
        });
    }
};

} // namespace

View Button(View label, std::function<void()> action, ButtonRole role)
{
    return ButtonView {std::move(label), std::move(action), role};
}

View Button(const QString& title, std::function<void()> action, ButtonRole role)
{
    return Button(Text(title), std::move(action), role);
}

} // namespace viewkit
