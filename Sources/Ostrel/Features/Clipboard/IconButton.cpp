#include "Ostrel/Features/Clipboard/IconButton.h"

#include "Ostrel/DesignSystem/Palette.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"

namespace ostrel {

using namespace viewkit;

View IconButton::body() const
{
    return Button(Image::system(symbol)
                      .font(Font::system(10, Font::Weight::semibold))
                      .foregroundColor(Palette::notchInk)
                      .frame(22, 22)
                      .background(Circle().fill(Palette::notchInk.opacity(0.09))),
        action)
        .help(label)
        .accessibilityLabel(label);
}

} // namespace ostrel
