#include "Ostrel/Features/Assistant/VoiceIconButton.h"

#include "Ostrel/Features/Assistant/VoiceTint.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"

namespace ostrel {

using namespace viewkit;

View VoiceIconButton::body() const
{
    const auto hovering = state(false);
    const bool over = hovering();
    const View face = Image::system(symbol)
                          .font(Font::system(9.5, Font::Weight::semibold))
                          .foregroundColor(over ? VoiceTint::text : VoiceTint::muted)
                          .frame(22, 22)
                          .background(Circle().fill(Color::white().opacity(over ? 0.14 : 0.07)));
    return Button(face, action)
        .buttonStyle([](const ButtonStyleConfiguration& configuration) { return configuration.label; })
        .onHover([hovering](bool inside) { hovering = inside; })
        .help(label)
        .accessibilityLabel(label);
}

} // namespace ostrel
