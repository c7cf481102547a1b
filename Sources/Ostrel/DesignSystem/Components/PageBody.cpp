#include "Ostrel/DesignSystem/Components/PageBody.h"

#include "Ostrel/DesignSystem/Components/SectionTitle.h"
#include "ViewKit/LazyStack.h"
#include "ViewKit/ScrollView.h"

#include <memory>

namespace ostrel {

using namespace viewkit;

namespace {

constexpr double spacing = 8;

// Rows stacked as the body's content, one section a row: the title and its card as far apart
// as any two rows.
View lazySections(const PageSections& sections)
{
    auto shared = std::make_shared<const PageSections>(sections);
    return LazyVStack(spacing, HorizontalAlignment::leading,
        LazyRows {.count = int(shared->size()),
            .id = [shared](int i) { return (*shared)[std::size_t(i)].title; },
            .row =
                [shared](int i) {
                    const PageSection& section = (*shared)[std::size_t(i)];
                    return VStack(
                        spacing, HorizontalAlignment::leading, {SectionTitle {section.title}, section.content()});
                },
            .keepsBuilt = true});
}

} // namespace

PageBody::PageBody(View content)
    : content_(std::move(content))
{
}

PageBody::PageBody(PageSections sections)
    : sections_(std::move(sections))
{
}

View PageBody::body() const
{
    const View stack
        = sections_.empty() ? VStack(spacing, HorizontalAlignment::leading, {content_}) : lazySections(sections_);
    return ScrollView(Axis::vertical,
        stack.padding(EdgeInsets {.top = 18, .leading = 28, .bottom = 28, .trailing = 28})
            .frame(FrameLimits {.maxWidth = readableWidth, .alignment = Alignment::leading})
            .frame(FrameLimits {.maxWidth = infinity}));
}

} // namespace ostrel
