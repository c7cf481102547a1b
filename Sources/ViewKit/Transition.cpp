#include "ViewKit/Transition.h"

namespace viewkit {

TransitionEffect TransitionEffect::combined(const TransitionEffect& other) const
{
    TransitionEffect e = *this;
    e.opacity *= other.opacity;
    e.scale *= other.scale;
    if (other.scale != 1) {
        e.anchor = other.anchor;
    }
    e.x += other.x;
    e.y += other.y;
    e.unitX += other.unitX;
    e.unitY += other.unitY;
    e.blur += other.blur;
    return e;
}

TransitionEffect TransitionEffect::fromData(const std::vector<double>& d, UnitPoint anchor)
{
    TransitionEffect e;
    if (d.size() == 7) {
        e = {d[0], d[1], anchor, d[2], d[3], d[4], d[5], d[6]};
    }
    e.anchor = anchor;
    return e;
}

Transition Transition::opacity()
{
    return modifier({.opacity = 0});
}
Transition Transition::scale(double from, UnitPoint anchor)
{
    return modifier({.scale = from, .anchor = anchor});
}
Transition Transition::offset(double x, double y)
{
    return modifier({.x = x, .y = y});
}
Transition Transition::blur(double radius)
{
    return modifier({.blur = radius});
}

Transition Transition::move(Edge edge)
{
    TransitionEffect e;
    if (edge == Edge::top) {
        e.unitY = -1;
    } else if (edge == Edge::bottom) {
        e.unitY = 1;
    } else if (edge == Edge::leading) {
        e.unitX = -1;
    } else if (edge == Edge::trailing) {
        e.unitX = 1;
    }
    return modifier(e);
}

Transition Transition::asymmetric(const Transition& insertion, const Transition& removal)
{
    return {insertion.insertion, removal.removal, insertion.insertionAnimation, removal.removalAnimation};
}

Transition Transition::combined(const Transition& other) const
{
    return {insertion.combined(other.insertion), removal.combined(other.removal),
        insertionAnimation ? insertionAnimation : other.insertionAnimation,
        removalAnimation ? removalAnimation : other.removalAnimation};
}

Transition Transition::animation(Animation animation) const
{
    Transition t = *this;
    t.insertionAnimation = t.removalAnimation = animation;
    return t;
}

} // namespace viewkit
