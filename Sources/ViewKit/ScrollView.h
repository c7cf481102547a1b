#pragma once

#include "ViewKit/Binding.h"
#include "ViewKit/View.h"

namespace viewkit {

// Shows its content at its ideal length along `axis`, clipped to its own frame and moved
// by a content offset that the scroll view keeps as state (wheel and drag input move it).
View ScrollView(Axis axis, View content);
inline View ScrollView(View content) { return ScrollView(Axis::vertical, std::move(content)); }

class Element;

// The content offset of a laid-out scroll view (its element of kind "ScrollView"), for
// hosts that scroll it and for tests; none for any other element.
struct ScrollOffset {
    Binding<double> offset;
    double maximum = 0;
    Axis axis = Axis::vertical;
};

// Scrolls the scroll view around the view with explicit id `id` so that the view's top
// (or leading) edge is at its top; answers whether there was such a view.
bool scrollTo(const Element& root, const QString& id);
std::optional<ScrollOffset> scrollOffset(const Element& scrollView);

}  // namespace viewkit
