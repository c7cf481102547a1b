// Modifiers that say how a subtree moves: its implicit animation, its transition, how its
// content changes in place and the effects its symbols play.
#include "ViewKit/KeyframeAnimator.h"
#include "ViewKit/Layer.h"
#include "ViewKit/ModifierNode.h"
#include "ViewKit/Shadow.h"
#include "ViewKit/TextLayout.h"
#include "ViewKit/Transaction.h"
#include "ViewKit/Transition.h"

#include <QFontMetricsF>
#include <QPainterPath>

namespace viewkit {

namespace {

// Where a rolling number's digits stay, leave and arrive (in the new content's place).
struct DigitAreas {
    QPainterPath still, leaving, arriving;
};

// Splits a change of single-line text into its kept and changed characters (none for
// other content).
std::optional<DigitAreas> digitAreas(
    const Element& oldContent, const Element& newContent, QPointF shift, const QRectF& window)
{
    const Element* a = oldContent.findKind(QStringLiteral("Text"));
    const Element* b = newContent.findKind(QStringLiteral("Text"));
    if (!a || !b) {
        return std::nullopt;
    }
    const TextLayout la = TextLayout::make(a->info.text, a->environment(), std::nullopt);
    const TextLayout lb = TextLayout::make(b->info.text, b->environment(), std::nullopt);
    if (la.lines.size() != 1 || lb.lines.size() != 1) {
        return std::nullopt;
    }
    const QString& sa = la.lines.front().text;
    const QString& sb = lb.lines.front().text;
    // The column of character `i` of `s`, drawn from the left of `frame`.
    const auto column = [&](const TextLayout& m, const QString& s, const QRectF& frame, qsizetype i) {
        const double x0 = frame.left() + m.advance(s.left(i));
        const double x1 = frame.left() + m.advance(s.left(i + 1));
        QPainterPath p;
        p.addRect(QRectF(x0, window.top(), x1 - x0, window.height()));
        return p;
    };
    // Numbers line up at their last digit, so compare from the right.
    const auto sameFromRight = [&](qsizetype fromRight) {
        const qsizetype i = sa.size() - 1 - fromRight, j = sb.size() - 1 - fromRight;
        return i >= 0 && j >= 0 && sa[i] == sb[j];
    };
    DigitAreas areas;
    for (qsizetype r = 0; r < sb.size(); ++r) {
        (sameFromRight(r) ? areas.still : areas.arriving) |= column(lb, sb, b->frame(), sb.size() - 1 - r);
    }
    for (qsizetype r = 0; r < sa.size(); ++r) {
        if (!sameFromRight(r)) {
            areas.leaving |= column(la, sa, a->frame().translated(shift), sa.size() - 1 - r);
        }
    }
    return areas;
}

class ImplicitAnimationNode final : public ModifierNode {
public:
    ImplicitAnimationNode(View content, ImplicitAnimation animation)
        : ModifierNode(std::move(content))
        , animation_(std::move(animation))
    {
    }
    const ImplicitAnimation* implicitAnimation() const override { return &animation_; }
    QString kind() const override { return QStringLiteral("animation"); }

private:
    ImplicitAnimation animation_;
};

// Draws its content through the transition's effect; at rest the effect is the identity,
// and the host animates it while the content enters or leaves.
class TransitionNode final : public ModifierNode {
public:
    TransitionNode(View content, Transition transition)
        : ModifierNode(std::move(content))
        , transition_(transition)
    {
    }
    const Transition* transition() const override { return &transition_; }
    std::vector<double> animatableData(const Element&) const override { return TransitionEffect().data(); }

    void paint(const Element& self, QPainter& painter) const override
    {
        const TransitionEffect e = effect(self);
        if (e.opacity <= 0) {
            return;
        }
        painter.save();
        painter.setOpacity(painter.opacity() * std::min(e.opacity, 1.0));
        painter.setTransform(transform(self, e), true);
        // Grown from nothing, the first frames draw nothing.
        if (!drawsNothing(painter, self.frame())) {
            paintBlurred(self.child(0), painter, e.blur, Layer::Resolution::half);
        }
        painter.restore();
    }
    // Moved, scaled and blurred by the effect as it is shown now.
    QRectF childBoundsInSelf(const Element& self, const QRectF& bounds) const override
    {
        const TransitionEffect e = effect(self);
        const double m = e.blur > 0 ? blurMargin(e.blur) : 0;
        return transform(self, e).mapRect(bounds).adjusted(-m, -m, m, m);
    }
    QString kind() const override { return QStringLiteral("transition"); }

private:
    TransitionEffect effect(const Element& self) const
    {
        // The anchor of whichever end is being animated towards (they agree for symmetric ones).
        const UnitPoint anchor
            = transition_.insertion.scale != 1 ? transition_.insertion.anchor : transition_.removal.anchor;
        return TransitionEffect::fromData(self.animatableData(), anchor);
    }
    static QTransform transform(const Element& self, const TransitionEffect& e)
    {
        const QRectF f = self.frame();
        const QPointF a(f.x() + f.width() * e.anchor.x, f.y() + f.height() * e.anchor.y);
        QTransform t;
        t.translate(e.x + e.unitX * f.width(), e.y + e.unitY * f.height());
        t.translate(a.x(), a.y());
        t.scale(e.scale, e.scale);
        t.translate(-a.x(), -a.y());
        return t;
    }
    Transition transition_;
};

// Draws the content it replaced leaving and its new content arriving, by the phase the
// host animates from 0 to 1 (1 at rest).
class ContentTransitionNode final : public ModifierNode {
public:
    ContentTransitionNode(View content, ContentTransition transition)
        : ModifierNode(std::move(content))
        , transition_(transition)
    {
    }
    const ContentTransition* contentTransition() const override { return &transition_; }
    std::vector<double> animatableData(const Element&) const override { return {1}; }

    void paint(const Element& self, QPainter& painter) const override
    {
        const double phase = std::clamp(self.animatableData()[0], 0.0, 1.0);
        const Element* old = self.replacedContent;
        if (!old || phase >= 1) {
            self.child(0).paint(painter);
            return;
        }
        const QRectF f = self.frame();
        const QPointF shift = f.topLeft() - old->frame().topLeft();
        painter.save();
        if (transition_.kind == ContentTransition::Kind::numericText) {
            // Digits roll past a window the height of the text.
            const QRectF window = f.adjusted(-f.height(), 0, f.height(), 0);
            painter.setClipRect(window, Qt::IntersectClip);
            if (const auto areas = digitAreas(old->child(0), self.child(0), shift, window)) {
                // Digits that stay are drawn once, still; only the changed ones roll.
                paintPart(self.child(0), {}, 1, true, f, painter, &areas->still);
                paintPart(old->child(0), shift, 1 - phase, false, f, painter, &areas->leaving);
                paintPart(self.child(0), {}, phase, true, f, painter, &areas->arriving);
                painter.restore();
                return;
            }
        }
        paintPart(old->child(0), shift, 1 - phase, false, f, painter, nullptr);
        paintPart(self.child(0), {}, phase, true, f, painter, nullptr);
        painter.restore();
    }
    QString kind() const override { return QStringLiteral("contentTransition"); }

private:
    // One side of the change: `shown` of it visible, arriving or leaving.
    void paintPart(const Element& part, QPointF shift, double shown, bool arriving, const QRectF& f, QPainter& painter,
        const QPainterPath* clip) const
    {
        if (shown <= 0 || (clip && clip->isEmpty())) {
            return;
        }
        painter.save();
        if (clip) {
            painter.setClipPath(*clip, Qt::IntersectClip);
        }
        painter.setOpacity(painter.opacity() * shown);
        painter.translate(shift);
        if (transition_.kind == ContentTransition::Kind::numericText) {
            // Counting up, new digits come from below and old ones leave upwards.
            const double direction = transition_.countsDown ? -1 : 1;
            painter.translate(0, direction * (arriving ? 1 : -1) * (1 - shown) * f.height());
        } else {
            const double scale = 0.5 + 0.5 * shown;
            const QPointF c = f.center() - shift;
            painter.translate(c);
            painter.scale(scale, scale);
            painter.translate(-c);
        }
        part.paint(painter);
        painter.restore();
    }
    ContentTransition transition_;
};

} // namespace

View View::contentTransition(ContentTransition transition) const
{
    return modified<ContentTransitionNode>(*this, transition);
}

View View::symbolEffect(SymbolEffect, const QVariant& value) const
{
    // A bounce: a quick swell, then a springy settle back to size.
    static const KeyframeTimeline bounce(
        1, {CubicKeyframe(1.22, 0.14), SpringKeyframe(1, 0.36, Animation::springWithDuration(0.35, 0.4))});
    return keyframeAnimator(value, bounce.duration(),
        [content = *this](double elapsed) { return content.scaleEffect(elapsed < 0 ? 1 : bounce.value(elapsed)); });
}

View View::animation(std::optional<Animation> animation, const QVariant& value) const
{
    return modified<ImplicitAnimationNode>(*this, ImplicitAnimation {animation, value});
}

View View::transition(const Transition& transition) const
{
    return modified<TransitionNode>(*this, transition);
}

} // namespace viewkit
