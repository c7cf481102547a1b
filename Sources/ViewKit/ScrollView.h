#pragma once

#include "ViewKit/Binding.h"
#include "ViewKit/View.h"

namespace viewkit {

class Animation;

// Shows its content at its ideal length along `axis`, clipped to its own frame and moved
// by a content offset that the scroll view keeps as state (wheel and drag input move it).
// A change of the offset places the content again; nothing is evaluated again.
View ScrollView(Axis axis, View content);
inline View ScrollView(View content)
{
    return ScrollView(Axis::vertical, std::move(content));
}
// The same, with the offset kept by the caller (to read it, or restore it when the view comes back).
View ScrollView(Axis axis, View content, Binding<double> offset);

// Whether scroll views show their indicator while the content moves; set for a subtree with
// `.environment<ScrollIndicatorsKey>(ScrollIndicators::hidden)`.
enum class ScrollIndicators { automatic, hidden };
struct ScrollIndicatorsKey {
    using Value = ScrollIndicators;
    static Value defaultValue() { return ScrollIndicators::automatic; }
};

class Element;

// The content offset of a laid-out scroll view (its element of kind "ScrollView"), for
// hosts that scroll it and for tests; none for any other element.
struct ScrollOffset {
    Binding<double> offset;
    double maximum = 0;
    Axis axis = Axis::vertical;
};

// Scrolls the scroll view around the view with explicit id `id` (built, or a row of a lazy
// stack not built yet) so that the point `anchor` of the view lies at the same point of the
// scroll view, as far as the content allows: `UnitPoint::top` puts its top edge at the top.
// With an animation the content moves there with it. Answers whether there was such a view.
bool scrollTo(const Element& root, const QString& id, UnitPoint anchor = UnitPoint::top,
    const std::optional<Animation>& animation = std::nullopt);
// Scrolls the scroll views around `target` the least that shows it whole (its leading part where
// it is longer than the view), as when the keyboard moves to it; answers whether any moved.
bool scrollIntoView(const Element& target);
std::optional<ScrollOffset> scrollOffset(const Element& scrollView);

} // namespace viewkit
