#include "Ostrel/Features/Notch/NotchIconButton.h"

#include "Ostrel/DesignSystem/Palette.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"

namespace ostrel {

using namespace viewkit;

View NotchIconButton::body() const
{
    const View icon = Image::system(symbol)
                          .font(Font::system(10, Font::Weight::medium))
                          .foregroundColor(Palette::notchInk)
                          .frame(22, 22)
                          .background(RoundedRectangle(5, RoundedCornerStyle::continuous).fill(Palette::notchChip));
    return Button(icon, action)
        .buttonStyle([](const ButtonStyleConfiguration& c) { return c.label; })
        .help(label)
        .accessibilityLabel(label);
}

} // namespace ostrel
