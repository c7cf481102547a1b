#include "Ostrel/DesignSystem/Components/PageBody.h"

#include "ViewKit/ScrollView.h"

namespace ostrel {

using namespace viewkit;

View PageBody::body() const
{
    return ScrollView(Axis::vertical,
        VStack(8, HorizontalAlignment::leading, {content})
            .padding(EdgeInsets {.top = 18, .leading = 28, .bottom = 28, .trailing = 28})
            .frame(FrameLimits {.maxWidth = readableWidth, .alignment = Alignment::leading})
            .frame(FrameLimits {.maxWidth = infinity}));
}

} // namespace ostrel
