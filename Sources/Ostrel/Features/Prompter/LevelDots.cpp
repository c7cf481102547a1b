#include "Ostrel/Features/Prompter/LevelDots.h"

#include "Ostrel/DesignSystem/Tint.h"
#include "ViewKit/Animation.h"
#include "ViewKit/Shape.h"

namespace ostrel {

using namespace viewkit;

View LevelDots::body() const
{
    ViewList row;
    for (int i = 0; i < bars; ++i) {
        row.push_back(RoundedRectangle(1.5, Continuous)
                          .fill(isLit(i, level) ? Tint::today : Color::white().opacity(0.15))
                          .frame(3, 5 + 2 * i));
    }
    return HStack(2, std::move(row)).animation(Animation::easeOut(0.1), QVariant(level)).accessibilityHidden();
}

} // namespace ostrel
