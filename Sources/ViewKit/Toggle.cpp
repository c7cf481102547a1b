#include "ViewKit/Toggle.h"

#include "ViewKit/ModifierNode.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

namespace viewkit {

View Toggle(View label, Binding<bool> isOn)
{
    const bool on = isOn.get();
    const Color track = on ? Color::rgb(0x34C759) : Color::rgb(0xD1D1D6);
    const View knob = Circle().fill(Color::white()).frame(18, 18).shadow(Color::rgb(0x000000, 0.2), 1, 0, 1).padding(2);
    const View switchLook
        = Capsule().fill(track).frame(38, 22).overlay(knob, on ? Alignment::trailing : Alignment::leading);
    const View look = HStack(8, {std::move(label), Spacer(), switchLook}).contentShape(Rectangle());
    return withInfo(look, QStringLiteral("Toggle"), [isOn, on](Element::Details& info) {
        info.interaction.tap = [isOn] { isOn.set(!isOn.get()); };
        info.interaction.focusable = true;
        info.accessibilityRole = AccessibilityRole::toggle;
        info.accessibilityValue = on ? QStringLiteral("on") : QStringLiteral("off");
    });
}

View Toggle(const QString& title, Binding<bool> isOn)
{
    return Toggle(Text(title), std::move(isOn));
}

} // namespace viewkit
