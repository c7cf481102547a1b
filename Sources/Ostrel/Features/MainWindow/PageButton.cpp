#include "Ostrel/Features/MainWindow/PageButton.h"

#include "Ostrel/DesignSystem/Components/SoftButtonStyle.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View PageButton::body() const
{
    return Button(HStack(5, {Image::system(symbol), Text(title)}), action).buttonStyle(SoftButtonStyle {prominent});
}

} // namespace ostrel
