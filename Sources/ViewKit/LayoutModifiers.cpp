// Modifiers that change how a view is sized or placed.
#include "ViewKit/BodyContext.h"
#include "ViewKit/Children.h"
#include "ViewKit/ModifierNode.h"

#include <algorithm>

namespace viewkit {

namespace {

std::optional<double> shrink(std::optional<double> length, double by)
{
    return length ? std::optional<double>(std::max(0.0, *length - by)) : std::nullopt;
}

class PaddingNode final : public ModifierNode {
public:
    PaddingNode(View content, EdgeInsets insets)
        : ModifierNode(std::move(content))
        , insets_(insets)
    {
    }
    QSizeF sizeThatFits(Element& self, const ProposedSize& p) const override
    {
        const QSizeF inner = self.child(0).sizeThatFits(inner_(p));
        return {
            std::max(0.0, inner.width() + insets_.horizontal()), std::max(0.0, inner.height() + insets_.vertical())};
    }
    void placeChildren(Element& self) const override
    {
        const QRectF f = self.frame();
        const ProposedSize p = inner_(self.proposal());
        const QSizeF inner = self.child(0).sizeThatFits(p);
        self.child(0).place(QRectF(f.x() + insets_.leading, f.y() + insets_.top, inner.width(), inner.height()), p);
    }
    std::optional<double> firstBaseline(Element& self, QSizeF size) const override
    {
        const auto b = self.child(0).firstBaseline(
            QSizeF(size.width() - insets_.horizontal(), size.height() - insets_.vertical()));
        return b ? std::optional<double>(*b + insets_.top) : std::nullopt;
    }
    QString kind() const override { return QStringLiteral("padding"); }
    bool drawsOnlyChildren() const override { return true; }

private:
    ProposedSize inner_(const ProposedSize& p) const
    {
        return {shrink(p.width, insets_.horizontal()), shrink(p.height, insets_.vertical())};
    }
    EdgeInsets insets_;
};

// Both kinds of frame: fixed lengths replace the proposal and the result; limits clamp
// the proposal and the child's choice (a maximum of infinity takes all that is offered,
// an infinite offer included, so that a stack sees it as its most flexible child).
class FrameNode final : public ModifierNode {
public:
    FrameNode(View content, FrameLimits limits, bool fixed)
        : ModifierNode(std::move(content))
        , limits_(limits)
        , fixed_(fixed)
    {
    }

    QSizeF sizeThatFits(Element& self, const ProposedSize& p) const override
    {
        const ProposedSize inner = childProposal(p);
        const QSizeF child = self.child(0).sizeThatFits(inner);
        return {resolve(p.width, inner.width, child.width(), limits_.minWidth, limits_.idealWidth, limits_.maxWidth),
            resolve(p.height, inner.height, child.height(), limits_.minHeight, limits_.idealHeight, limits_.maxHeight)};
    }
    void placeChildren(Element& self) const override
    {
        const QRectF f = self.frame();
        const ProposedSize inner = childProposal(ProposedSize {f.width(), f.height()});
        const QSizeF s = self.child(0).sizeThatFits(inner);
        const QPointF origin = aligned(f, s);
        self.child(0).place(QRectF(origin, s), inner);
    }
    std::optional<double> firstBaseline(Element& self, QSizeF size) const override
    {
        const ProposedSize inner = childProposal(ProposedSize {size.width(), size.height()});
        const QSizeF s = self.child(0).sizeThatFits(inner);
        const auto b = self.child(0).firstBaseline(s);
        if (!b) {
            return std::nullopt;
        }
        return *b + (size.height() - s.height()) * fraction(limits_.alignment.vertical);
    }
    QString kind() const override { return QStringLiteral("frame"); }
    bool drawsOnlyChildren() const override { return true; }

private:
    ProposedSize childProposal(const ProposedSize& p) const
    {
        if (fixed_) {
            return {limits_.maxWidth ? limits_.maxWidth : p.width, limits_.maxHeight ? limits_.maxHeight : p.height};
        }
        const auto clampProposal
            = [](std::optional<double> offered, std::optional<double> min, std::optional<double> ideal,
                  std::optional<double> max) -> std::optional<double> {
            std::optional<double> v = offered ? offered : ideal;
            if (!v) {
                return std::nullopt;
            }
            if (max) {
                v = std::min(*v, *max);
            }
            if (min) {
                v = std::max(*v, *min);
            }
            return v;
        };
        return {clampProposal(p.width, limits_.minWidth, limits_.idealWidth, limits_.maxWidth),
            clampProposal(p.height, limits_.minHeight, limits_.idealHeight, limits_.maxHeight)};
    }

    double resolve(std::optional<double> offered, std::optional<double> inner, double child, std::optional<double> min,
        std::optional<double> ideal, std::optional<double> max) const
    {
        if (fixed_) {
            return max ? *max : child;
        }
        const double target = inner ? *inner : (offered ? *offered : ideal.value_or(child));
        double result = child;
        if (min) {
            result = std::max(*min, std::min(result, target));
        }
        if (max) {
            result = std::min(*max, std::max(result, target));
        }
        if (!offered && ideal && !min && !max) {
            result = *ideal;
        }
        return result;
    }

    QPointF aligned(const QRectF& f, QSizeF s) const
    {
        return {f.x() + (f.width() - s.width()) * fraction(limits_.alignment.horizontal),
            f.y() + (f.height() - s.height()) * fraction(limits_.alignment.vertical)};
    }

    FrameLimits limits_;
    bool fixed_;
};

class FixedSizeNode final : public ModifierNode {
public:
    FixedSizeNode(View content, bool horizontal, bool vertical)
        : ModifierNode(std::move(content))
        , horizontal_(horizontal)
        , vertical_(vertical)
    {
    }
    QSizeF sizeThatFits(Element& self, const ProposedSize& p) const override
    {
        return self.child(0).sizeThatFits(inner(p));
    }
    void placeChildren(Element& self) const override
    {
        const ProposedSize p = inner(self.proposal());
        const QSizeF s = self.child(0).sizeThatFits(p);
        const QRectF f = self.frame();
        self.child(0).place(
            QRectF(f.center().x() - s.width() / 2, f.center().y() - s.height() / 2, s.width(), s.height()), p);
    }
    QString kind() const override { return QStringLiteral("fixedSize"); }

private:
    ProposedSize inner(const ProposedSize& p) const
    {
        return {horizontal_ ? std::nullopt : p.width, vertical_ ? std::nullopt : p.height};
    }
    bool horizontal_, vertical_;
};

class PriorityNode final : public ModifierNode {
public:
    PriorityNode(View content, double priority)
        : ModifierNode(std::move(content))
        , priority_(priority)
    {
    }
    double layoutPriority(const Element&) const override { return priority_; }
    QString kind() const override { return QStringLiteral("layoutPriority"); }

private:
    double priority_;
};

class OffsetNode final : public ModifierNode {
public:
    OffsetNode(View content, double x, double y)
        : ModifierNode(std::move(content))
        , x_(x)
        , y_(y)
    {
    }
    void placeChildren(Element& self) const override
    {
        self.child(0).place(self.frame().translated(x_, y_), self.proposal());
    }
    QString kind() const override { return QStringLiteral("offset"); }

private:
    double x_, y_;
};

class IdNode final : public ModifierNode {
public:
    IdNode(View content, QString id)
        : ModifierNode(std::move(content))
        , id_(std::move(id))
    {
    }
    void build(Element& self) const override
    {
        self.addChild(content(), self.environment(), QLatin1Char('#') + id_, self.stackAxis);
    }
    QString kind() const override { return QStringLiteral("id"); }
    const QString& id() const { return id_; }

private:
    QString id_;
};

// Builds its content when it is placed, for the size it was given.
class GeometryReaderNode final : public Node {
public:
    explicit GeometryReaderNode(std::function<View(const GeometryProxy&)> content)
        : content_(std::move(content))
    {
    }
    QSizeF sizeThatFits(Element&, const ProposedSize& p) const override
    {
        const auto take = [](std::optional<double> v) { return v && !std::isinf(*v) ? *v : 10.0; };
        return {take(p.width), take(p.height)};
    }
    void placeChildren(Element& self) const override
    {
        const QRectF f = self.frame();
        // Placed again where it was (a change inside): the content built for this frame stays.
        if (self.children().empty() || !self.wasPlacedBefore() || self.previousFrame() != f) {
            self.clearChildren();
            addBodyChild(self, QStringLiteral("0"), [&] { return content_(GeometryProxy {f.size(), &self}); });
        }
        Element& child = self.child(0);
        // Content sits at the top-leading corner, as large as it chooses within the size.
        const ProposedSize p {f.width(), f.height()};
        const QSizeF s = child.sizeThatFits(p);
        child.place(QRectF(f.topLeft(), s), p);
    }
    bool placesByPosition() const override { return true; }
    QString kind() const override { return QStringLiteral("GeometryReader"); }

private:
    std::function<View(const GeometryProxy&)> content_;
};

} // namespace

std::optional<QString> explicitId(const View& view)
{
    if (const auto* id = dynamic_cast<const IdNode*>(view.node().get())) {
        return id->id();
    }
    return std::nullopt;
}

View View::padding(EdgeInsets insets) const
{
    return modified<PaddingNode>(*this, insets);
}

View View::frame(std::optional<double> width, std::optional<double> height, Alignment alignment) const
{
    FrameLimits limits;
    limits.maxWidth = limits.minWidth = width;
    limits.maxHeight = limits.minHeight = height;
    limits.alignment = alignment;
    return modified<FrameNode>(*this, limits, true);
}

View View::frame(FrameLimits limits) const
{
    return modified<FrameNode>(*this, limits, false);
}
View View::fixedSize(bool horizontal, bool vertical) const
{
    return modified<FixedSizeNode>(*this, horizontal, vertical);
}
View View::layoutPriority(double priority) const
{
    return modified<PriorityNode>(*this, priority);
}
View View::offset(double x, double y) const
{
    return modified<OffsetNode>(*this, x, y);
}
View View::id(const QString& identity) const
{
    return modified<IdNode>(*this, identity);
}

QRectF GeometryProxy::frame(const QString& space) const
{
    return element->frameIn(space);
}

View GeometryReader(std::function<View(const GeometryProxy&)> content)
{
    return View(std::make_shared<const GeometryReaderNode>(std::move(content)));
}

} // namespace viewkit
