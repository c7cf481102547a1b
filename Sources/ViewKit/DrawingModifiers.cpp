// Modifiers that change how a view is drawn, not where.
#include "ViewKit/Layer.h"
#include "ViewKit/ModifierNode.h"
#include "ViewKit/OutlinePieces.h"
#include "ViewKit/Shadow.h"

#include <QScopedValueRollback>
#include <QtMath>
#include <cmath>
#include <functional>

namespace viewkit {

namespace {

// The picture a transition is drawing its content into, to blur it: the painter drawing it, and
// the widest blur, in its pixels, that content drawn straight into it asked for of its own.
struct EnclosingBlur {
    const QPainter* painter = nullptr;
    double pixels = 0;
};
thread_local EnclosingBlur* enclosingBlur = nullptr;

} // namespace

void paintBlurred(const Element& content, QPainter& painter, double radius, Layer::Resolution resolution)
{
    if (radius <= 0) {
        content.paint(painter);
        return;
    }
    // A blur inside a transition's blur: the transition's picture is blurred once for both, as
    // two blurs in turn spread as one whose radius squared is the sum of theirs, and the frame
    // captures and blurs one picture instead of two. Content drawn into a picture of its own on
    // the way (a mask, a shadow) keeps its blur: that picture may outlast the transition.
    if (enclosingBlur && enclosingBlur->painter == &painter) {
        const double scale = std::sqrt(std::abs(painter.worldTransform().determinant())) * pixelRatioOf(painter);
        enclosingBlur->pixels = std::max(enclosingBlur->pixels, radius * scale);
        content.paint(painter);
        return;
    }
    // From this radius on, the blur smooths away the detail a finer picture would add.
    constexpr double coarseFrom = 3;
    Layer layer = Layer::around(
        painter, content.frame(), blurMargin(radius), radius >= coarseFrom ? resolution : Layer::Resolution::full);
    // Only a transition's picture, gone once it settles, takes blurs of its content in.
    EnclosingBlur nested;
    const QScopedValueRollback<EnclosingBlur*> scope(
        enclosingBlur, resolution == Layer::Resolution::half ? &nested : enclosingBlur);
    layer.paint([&](QPainter& p) {
        nested.painter = &p;
        content.paint(p);
    });
    layer.blur(std::hypot(radius, nested.pixels / layer.pixelsPerPoint()));
    layer.drawInto(painter);
}

namespace {

// A second view laid out over the content's size, drawn behind or in front of it.
class DecorationNode final : public ModifierNode {
public:
    DecorationNode(View content, View decoration, Alignment alignment, bool behind)
        : ModifierNode(std::move(content))
        , decoration_(std::move(decoration))
        , alignment_(alignment)
        , behind_(behind)
    {
    }

    void build(Element& self) const override
    {
        ModifierNode::build(self);
        self.addChild(
            decoration_, self.environment(), behind_ ? QStringLiteral("background") : QStringLiteral("overlay"));
    }
    void placeChildren(Element& self) const override
    {
        const QRectF f = self.frame();
        self.child(0).place(f, self.proposal());
        const ProposedSize p {f.width(), f.height()};
        const QSizeF s = self.child(1).sizeThatFits(p);
        self.child(1).place(
            QRectF(f.x() + (f.width() - s.width()) * fraction(alignment_.horizontal),
                f.y() + (f.height() - s.height()) * fraction(alignment_.vertical), s.width(), s.height()),
            p);
    }
    void paint(const Element& self, QPainter& painter) const override
    {
        self.child(behind_ ? 1 : 0).paint(painter);
        self.child(behind_ ? 0 : 1).paint(painter);
    }
    std::optional<double> firstBaseline(Element& self, QSizeF size) const override
    {
        return self.child(0).firstBaseline(size);
    }
    double layoutPriority(const Element& self) const override { return self.child(0).layoutPriority(); }
    bool drawsFirstChildLast() const override { return behind_; }
    QString kind() const override { return behind_ ? QStringLiteral("background") : QStringLiteral("overlay"); }

private:
    View decoration_;
    Alignment alignment_;
    bool behind_;
};

class OpacityNode final : public ModifierNode {
public:
    OpacityNode(View content, double opacity)
        : ModifierNode(std::move(content))
        , opacity_(std::clamp(opacity, 0.0, 1.0))
    {
    }
    std::vector<double> animatableData(const Element&) const override { return {opacity_}; }
    void paint(const Element& self, QPainter& painter) const override
    {
        const double opacity = std::clamp(self.animatableData()[0], 0.0, 1.0);
        if (opacity <= 0) {
            return;
        }
        const double before = painter.opacity();
        painter.setOpacity(before * opacity);
        self.child(0).paint(painter);
        painter.setOpacity(before);
    }
    QString kind() const override { return QStringLiteral("opacity"); }

protected:
    Environment childEnvironment(const Environment& env) const override
    {
        Environment e = env;
        e.opacity *= opacity_;
        return e;
    }

private:
    double opacity_;
};

class ClipNode final : public ModifierNode {
public:
    ClipNode(View content, Shape shape)
        : ModifierNode(std::move(content))
        , shape_(std::move(shape))
    {
    }
    void paint(const Element& self, QPainter& painter) const override
    {
        const QPainterPath outline = shape_.path(self.frame());
        // What is drawn now lies wholly inside the outline (a frame that draws only a small part
        // again): the outline cuts nothing off.
        if (painter.hasClipping() && outline.contains(painter.clipBoundingRect())) {
            self.child(0).paint(painter);
            return;
        }
        // A rectangle that stays one on the device clips the painter: no layer to fill and compose.
        if (painter.worldTransform().type() <= QTransform::TxScale && isRectangle(outline)) {
            painter.save();
            painter.setClipRect(outline.boundingRect(), Qt::IntersectClip);
            self.child(0).paint(painter);
            painter.restore();
            return;
        }
        if (painter.worldTransform().type() <= QTransform::TxScale && paintInPieces(self, painter)) {
            return;
        }
        Layer layer = Layer::capture(painter, self.child(0));
        layer.clipTo(outline);
        layer.drawInto(painter);
    }
    std::optional<QPainterPath> clip(const Element& self) const override { return shape_.path(self.frame()); }
    QString kind() const override { return QStringLiteral("clipShape"); }

private:
    // Draws the content under plain rectangle clips where the outline covers it whole, and
    // through small clipped layers only about its curves; the outline is laid on whole device
    // units, as a rectangle clip is. False for an outline that cannot be cut so.
    bool paintInPieces(const Element& self, QPainter& painter) const
    {
        const QTransform transform = painter.worldTransform();
        const QRectF frame = transform.mapRect(self.frame());
        const QRectF snapped(QPointF(std::round(frame.left()), std::round(frame.top())),
            QPointF(std::round(frame.right()), std::round(frame.bottom())));
        if (snapped.isEmpty()) {
            return false;
        }
        const QPainterPath outline = shape_.path(transform.inverted().mapRect(snapped));
        const std::optional<OutlinePieces> pieces = OutlinePieces::of(transform.map(outline));
        if (!pieces) {
            return false;
        }
        const QRect shown = painter.hasClipping() ? transform.mapRect(painter.clipBoundingRect()).toAlignedRect()
                                                  : pieces->inside.boundingRect() | pieces->curved.boundingRect();
        const auto clippedTo = [&](const QRect& piece, const std::function<void()>& draw) {
            if (!piece.intersects(shown)) {
                return;
            }
            painter.save();
            painter.resetTransform();
            painter.setClipRect(piece, Qt::IntersectClip);
            painter.setWorldTransform(transform);
            draw();
            painter.restore();
        };
        for (const QRect& piece : pieces->inside) {
            clippedTo(piece, [&] { self.child(0).paint(painter); });
        }
        for (const QRect& piece : pieces->curved) {
            clippedTo(piece, [&] {
                Layer layer = Layer::capture(painter, self.child(0));
                layer.clipTo(outline);
                layer.drawInto(painter);
            });
        }
        return true;
    }

    static bool isRectangle(const QPainterPath& path)
    {
        QPainterPath rectangle;
        rectangle.addRect(path.boundingRect());
        return path == rectangle;
    }

    Shape shape_;
};

// Keeps the content where the mask view is opaque (the mask's alpha, gradients included).
class MaskNode final : public ModifierNode {
public:
    MaskNode(View content, View mask)
        : ModifierNode(std::move(content))
        , mask_(std::move(mask))
    {
    }
    void build(Element& self) const override
    {
        ModifierNode::build(self);
        self.addChild(mask_, self.environment(), QStringLiteral("mask"));
    }
    void placeChildren(Element& self) const override
    {
        self.child(0).place(self.frame(), self.proposal());
        const ProposedSize p {self.frame().width(), self.frame().height()};
        const QSizeF s = self.child(1).sizeThatFits(p);
        const QRectF f = self.frame();
        self.child(1).place(
            QRectF(f.center().x() - s.width() / 2, f.center().y() - s.height() / 2, s.width(), s.height()), p);
    }
    void paint(const Element& self, QPainter& painter) const override
    {
        // The content's own frame bounds both layers, so that they line up pixel for pixel.
        Layer content(painter, self.frame());
        content.paint([&](QPainter& p) { self.child(0).paint(p); });
        Layer mask(painter, self.frame());
        mask.paint([&](QPainter& p) { self.child(1).paint(p); });
        content.applyMask(mask);
        content.drawInto(painter);
    }
    QString kind() const override { return QStringLiteral("mask"); }

private:
    View mask_;
};

class ShadowNode final : public ModifierNode {
public:
    ShadowNode(View content, Color color, double radius, double x, double y)
        : ModifierNode(std::move(content))
        , color_(color)
        , radius_(radius)
        , x_(x)
        , y_(y)
    {
    }
    void paint(const Element& self, QPainter& painter) const override
    {
        paintShadow(self.child(0), painter, color_.resolve(self.environment().colorScheme), radius_, QPointF(x_, y_),
            self.nodeData<KeptShadow>());
        self.child(0).paint(painter);
    }
    QRectF paintBounds(const Element& self) const override
    {
        return childBoundsInSelf(self, self.child(0).paintBounds());
    }
    // Content drawn at `bounds` also casts its shadow there, moved and blurred.
    QRectF childBoundsInSelf(const Element&, const QRectF& bounds) const override
    {
        const double m = blurMargin(radius_);
        return bounds | bounds.translated(x_, y_).adjusted(-m, -m, m, m);
    }
    QString kind() const override { return QStringLiteral("shadow"); }

private:
    Color color_;
    double radius_, x_, y_;
};

class BlurNode final : public ModifierNode {
public:
    BlurNode(View content, double radius)
        : ModifierNode(std::move(content))
        , radius_(radius)
    {
    }
    std::vector<double> animatableData(const Element&) const override { return {radius_}; }
    void paint(const Element& self, QPainter& painter) const override
    {
        paintBlurred(self.child(0), painter, self.animatableData()[0]);
    }
    QRectF paintBounds(const Element& self) const override
    {
        return childBoundsInSelf(self, self.child(0).paintBounds());
    }
    // Content drawn at `bounds` spreads past it by the blur.
    QRectF childBoundsInSelf(const Element&, const QRectF& bounds) const override
    {
        const double m = blurMargin(radius_);
        return bounds.adjusted(-m, -m, m, m);
    }
    QString kind() const override { return QStringLiteral("blur"); }

private:
    double radius_;
};

class BlendNode final : public ModifierNode {
public:
    BlendNode(View content, BlendMode mode)
        : ModifierNode(std::move(content))
        , mode_(mode)
    {
    }
    void paint(const Element& self, QPainter& painter) const override
    {
        if (mode_ == BlendMode::normal) {
            self.child(0).paint(painter);
            return;
        }
        Layer::capture(painter, self.child(0)).drawInto(painter, compositionMode());
    }
    QString kind() const override { return QStringLiteral("blendMode"); }

private:
    QPainter::CompositionMode compositionMode() const
    {
        switch (mode_) {
        case BlendMode::multiply: return QPainter::CompositionMode_Multiply;
        case BlendMode::screen: return QPainter::CompositionMode_Screen;
        case BlendMode::plusLighter: return QPainter::CompositionMode_Plus;
        case BlendMode::normal: break;
        }
        return QPainter::CompositionMode_SourceOver;
    }
    BlendMode mode_;
};

// Scale and rotation about an anchor; layout and queries keep the untransformed frame.
class TransformNode final : public ModifierNode {
public:
    TransformNode(View content, double sx, double sy, double radians, UnitPoint anchor)
        : ModifierNode(std::move(content))
        , sx_(sx)
        , sy_(sy)
        , radians_(radians)
        , anchor_(anchor)
    {
    }
    std::vector<double> animatableData(const Element&) const override { return {sx_, sy_, radians_}; }
    void paint(const Element& self, QPainter& painter) const override
    {
        painter.save();
        painter.setTransform(transform(self, self.animatableData()), true);
        if (!drawsNothing(painter, self.frame())) {
            self.child(0).paint(painter);
        }
        painter.restore();
    }
    // As laid out: the target values, which the drawing shows at rest.
    QRectF paintBounds(const Element& self) const override
    {
        return transform(self, {sx_, sy_, radians_}).mapRect(self.child(0).paintBounds());
    }
    // As drawn now: the presented values while an animation moves them.
    QRectF childBoundsInSelf(const Element& self, const QRectF& bounds) const override
    {
        return transform(self, self.animatableData()).mapRect(bounds);
    }
    QString kind() const override
    {
        return radians_ != 0 ? QStringLiteral("rotationEffect") : QStringLiteral("scaleEffect");
    }

private:
    // Scale and turn by `d` (x scale, y scale, radians) about the anchor.
    QTransform transform(const Element& self, const std::vector<double>& d) const
    {
        const QRectF f = self.frame();
        const QPointF a(f.x() + f.width() * anchor_.x, f.y() + f.height() * anchor_.y);
        QTransform t;
        t.translate(a.x(), a.y());
        t.rotateRadians(d[2]);
        t.scale(d[0], d[1]);
        t.translate(-a.x(), -a.y());
        return t;
    }
    double sx_, sy_, radians_;
    UnitPoint anchor_;
};

} // namespace

View View::background(View content, Alignment alignment) const
{
    return modified<DecorationNode>(*this, std::move(content), alignment, true);
}
View View::overlay(View content, Alignment alignment) const
{
    return modified<DecorationNode>(*this, std::move(content), alignment, false);
}
View View::opacity(double value) const
{
    return modified<OpacityNode>(*this, value);
}
View View::clipShape(Shape shape) const
{
    return modified<ClipNode>(*this, std::move(shape));
}
View View::clipped() const
{
    return clipShape(Rectangle());
}
View View::mask(View mask) const
{
    return modified<MaskNode>(*this, std::move(mask));
}
View View::shadow(Color color, double radius, double x, double y) const
{
    return modified<ShadowNode>(*this, color, radius, x, y);
}
View View::blur(double radius) const
{
    return modified<BlurNode>(*this, radius);
}
View View::blendMode(BlendMode mode) const
{
    return modified<BlendNode>(*this, mode);
}
View View::scaleEffect(double x, double y, UnitPoint anchor) const
{
    return modified<TransformNode>(*this, x, y, 0.0, anchor);
}
View View::rotationEffect(double radians, UnitPoint anchor) const
{
    return modified<TransformNode>(*this, 1.0, 1.0, radians, anchor);
}

} // namespace viewkit
