#include "Ostrel/Features/Prompter/PrompterIcon.h"

#include "Ostrel/DesignSystem/Palette.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"

namespace ostrel {

using namespace viewkit;

View PrompterIcon::body() const
{
    const Shape box = RoundedRectangle(8, Continuous);
    const View icon = Image::system(symbol)
                          .font(Font::system(12, Font::Weight::semibold))
                          .foregroundColor(tint.value_or(Palette::notchInk))
                          .frame(30, 24)
                          .background(box.fill(Color::white().opacity(0.08)))
                          .contentShape(box);
    return Button(icon, action)
        .buttonStyle([](const ButtonStyleConfiguration& c) { return c.label; })
        .help(label)
        .accessibilityLabel(label);
}

} // namespace ostrel
