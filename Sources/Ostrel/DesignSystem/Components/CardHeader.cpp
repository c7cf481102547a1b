#include "Ostrel/DesignSystem/Components/CardHeader.h"

#include "Ostrel/DesignSystem/Components/IconBadge.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View CardHeader::body() const
{
    return HStack(10,
        {
            IconBadge {symbol, tint, 30},
            VStack(1, HorizontalAlignment::leading,
                {
                    Text(title)
                        .font(Typography::callout().withWeight(Font::Weight::semibold))
                        .foregroundColor(Palette::notchInk)
                        .lineLimit(1),
                    Text(subtitle).font(Typography::caption()).foregroundColor(tint).lineLimit(1),
                })
                .layoutPriority(0),
            Spacer(8),
            trailing ? trailing->fixedSize().layoutPriority(1) : EmptyView(),
        });
}

} // namespace ostrel
