#include "Ostrel/Features/Today/SummaryStat.h"

#include "Ostrel/DesignSystem/Components/PastelCard.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View SummaryStat::body() const
{
    return VStack(0, HorizontalAlignment::leading,
        {
            Image::system(symbol)
                .font(Font::system(14, Font::Weight::medium))
                .foregroundColor(Palette::notchInk)
                .frame(34, 34)
                .background(RoundedRectangle(10, RoundedCornerStyle::continuous).fill(Color::white().opacity(0.4))),
            Spacer(10),
            Text(title).font(Typography::caption()).foregroundColor(Palette::notchSecondary),
            Text(value)
                .font(Font::system(valueSize).monospacedDigit())
                .tracking(-0.8)
                .foregroundColor(Palette::notchInk)
                .lineLimit(1)
                .minimumScaleFactor(0.6),
            Text(note).font(Font::system(11)).foregroundColor(Palette::notchSecondary).lineLimit(1),
        })
        .padding(margin(valueSize))
        .frame(width, std::nullopt, Alignment::leading)
        .frame(FrameLimits {.maxHeight = infinity, .alignment = Alignment::topLeading})
        .modifier(PastelCard {tint, 18, false});
}

} // namespace ostrel
