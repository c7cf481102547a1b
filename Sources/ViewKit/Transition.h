#pragma once

#include "ViewKit/Animation.h"
#include "ViewKit/Geometry.h"

#include <optional>

#include <vector>

namespace viewkit {

// How a view looks at the far end of a transition: faded, scaled about an anchor, moved
// (by points and by fractions of its own size) and blurred. The default is the view as laid out.
struct TransitionEffect {
    double opacity = 1;
    double scale = 1;
    UnitPoint anchor = UnitPoint::center;
    double x = 0, y = 0; // points
    double unitX = 0, unitY = 0; // fractions of the view's width and height
    double blur = 0;

    // Both effects at once.
    TransitionEffect combined(const TransitionEffect& other) const;
    std::vector<double> data() const { return {opacity, scale, x, y, unitX, unitY, blur}; }
    static TransitionEffect fromData(const std::vector<double>& data, UnitPoint anchor);
};

// How a view enters (insertion) and leaves (removal) when it appears or disappears in an
// animated change; it moves from the effect to the laid-out view and back. A side with an
// animation of its own moves with it whenever the view comes or goes, whatever the change's.
struct Transition {
    TransitionEffect insertion, removal;
    std::optional<Animation> insertionAnimation = std::nullopt, removalAnimation = std::nullopt;

    static Transition identity() { return {}; }
    static Transition opacity();
    static Transition scale(double from = 0, UnitPoint anchor = UnitPoint::center);
    static Transition offset(double x, double y);
    // Slides in from and out to `edge` by the view's own size.
    static Transition move(Edge edge);
    static Transition blur(double radius);
    static Transition asymmetric(const Transition& insertion, const Transition& removal);
    // A custom transition: the effect at its hidden end (a modifier whose opacity, scale,
    // offset and blur move linearly with its progress), the same both ways.
    static Transition modifier(TransitionEffect active) { return {active, active}; }
    Transition combined(const Transition& other) const;
    Transition animation(Animation animation) const;
};

} // namespace viewkit
