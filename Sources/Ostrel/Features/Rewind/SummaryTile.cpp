#include "Ostrel/Features/Rewind/SummaryTile.h"

#include "Ostrel/DesignSystem/Components/PastelCard.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View SummaryTile::body() const
{
    const State<bool> hovering = state(false);
    return VStack(4, HorizontalAlignment::leading,
        {
            HStack(7,
                {
                    Image::system(symbol)
                        .font(Font::system(10, Font::Weight::semibold))
                        .foregroundColor(Palette::notchInk)
                        .frame(22, 22)
                        .background(
                            RoundedRectangle(7, RoundedCornerStyle::continuous).fill(Color::white().opacity(0.4))),
                    Text(title)
                        .font(Font::system(11, Font::Weight::semibold))
                        .foregroundColor(Palette::notchInk.opacity(0.75))
                        .lineLimit(1),
                }),
            Spacer(4),
            content,
        })
        .padding(10)
        .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
        .modifier(PastelCard {tint, 16, hovering()})
        .contentShape(Rectangle())
        .onHover([hovering](bool inside) { hovering.set(inside); })
        .onTapGesture(open);
}

View SummaryTile::number(const QString& text, double size)
{
    return Text(text)
        .font(Font::system(size).monospacedDigit())
        .tracking(-0.6)
        .foregroundColor(Palette::notchInk)
        .lineLimit(1)
        .minimumScaleFactor(0.6);
}

View SummaryTile::note(const QString& text)
{
    return Text(text).font(Font::system(10.5)).foregroundColor(Palette::notchSecondary).lineLimit(1);
}

} // namespace ostrel
