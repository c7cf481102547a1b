#include "Ostrel/Features/Assistant/VoiceButton.h"

#include "Ostrel/Features/Assistant/VoiceTint.h"
#include "ViewKit/Shape.h"

namespace ostrel {

using namespace viewkit;

View VoiceButton::operator()(const ButtonStyleConfiguration& configuration) const
{
    const Shape face = RoundedRectangle(5, RoundedCornerStyle::continuous);
    const bool pressed = configuration.isPressed;
    const Color fill
        = primary ? VoiceTint::core.opacity(pressed ? 0.6 : 0.85) : Color::white().opacity(pressed ? 0.16 : 0.08);
    return configuration.label.font(Font::system(11))
        .lineLimit(1)
        .foregroundColor(primary ? Color::white() : VoiceTint::text)
        .fixedSize()
        .padding(EdgeInsets {4.5, 11, 4.5, 11})
        .background(face.fill(fill))
        .contentShape(face);
}

} // namespace ostrel
