// Modifiers that say how a subtree moves: its implicit animation and its transition.
#include "ViewKit/Layer.h"
#include "ViewKit/ModifierNode.h"
#include "ViewKit/Transaction.h"
#include "ViewKit/Transition.h"

namespace viewkit {

namespace {

class ImplicitAnimationNode final : public ModifierNode {
public:
    ImplicitAnimationNode(View content, ImplicitAnimation animation)
        : ModifierNode(std::move(content)), animation_(std::move(animation)) {}
    const ImplicitAnimation* implicitAnimation() const override { return &animation_; }
    QString kind() const override { return QStringLiteral("animation"); }

private:
    ImplicitAnimation animation_;
};

// Draws its content through the transition's effect; at rest the effect is the identity,
// and the host animates it while the content enters or leaves.
class TransitionNode final : public ModifierNode {
public:
    TransitionNode(View content, Transition transition) : ModifierNode(std::move(content)), transition_(transition) {}
    const Transition* transition() const override { return &transition_; }
    std::vector<double> animatableData(const Element&) const override { return TransitionEffect().data(); }

    void paint(const Element& self, QPainter& painter) const override {
        const std::vector<double> d = self.animatableData();
        // The anchor of whichever end is being animated towards (they agree for symmetric ones).
        const UnitPoint anchor = transition_.insertion.scale != 1 ? transition_.insertion.anchor : transition_.removal.anchor;
        const TransitionEffect e = TransitionEffect::fromData(d, anchor);
        if (e.opacity <= 0) {
            return;
        }
        const QRectF f = self.frame();
        const QPointF a(f.x() + f.width() * e.anchor.x, f.y() + f.height() * e.anchor.y);
        painter.save();
        painter.setOpacity(painter.opacity() * std::min(e.opacity, 1.0));
        painter.translate(e.x + e.unitX * f.width(), e.y + e.unitY * f.height());
        painter.translate(a);
        painter.scale(e.scale, e.scale);
        painter.translate(-a);
        paintBlurred(self.child(0), painter, e.blur);
        painter.restore();
    }
    QString kind() const override { return QStringLiteral("transition"); }

private:
    Transition transition_;
};

}  // namespace

View View::animation(std::optional<Animation> animation, const QVariant& value) const {
    return modified<ImplicitAnimationNode>(*this, ImplicitAnimation{animation, value});
}

View View::transition(const Transition& transition) const { return modified<TransitionNode>(*this, transition); }

}  // namespace viewkit
