// Shapes as views: filled, stroked along the outline or stroked inside it.
#include "ViewKit/Element.h"
#include "ViewKit/SmallFill.h"
#include "ViewKit/View.h"

#include <QPainter>
#include <cmath>

namespace viewkit {

namespace {

class ShapeNode final : public Node {
public:
    enum class Mode { fill, stroke, strokeBorder };
    ShapeNode(const Shape& shape, std::optional<ShapeStyle> style, Mode mode, StrokeStyle stroke)
        : name_(shape.name())
        , path_(shape.untrimmed())
        , trim_(shape.trimRange())
        , style_(std::move(style))
        , mode_(mode)
        , stroke_(std::move(stroke))
    {
    }

    // The trim's ends, then a solid colour's components (gradients do not animate).
    std::vector<double> animatableData(const Element& self) const override
    {
        std::vector<double> data {trim_.first, trim_.second};
        if (const Color* c = self.info.fill ? self.info.fill->color() : nullptr) {
            const QColor q = c->resolve(self.environment().colorScheme);
            data.insert(data.end(), {q.redF(), q.greenF(), q.blueF(), q.alphaF()});
        }
        return data;
    }

    void build(Element& self) const override { self.info.fill = style_ ? *style_ : self.environment().foreground; }
    // Shapes take whatever they are offered (a default of 10 for an ideal size).
    QSizeF sizeThatFits(Element&, const ProposedSize& p) const override
    {
        const auto take = [](std::optional<double> v) { return v && !std::isinf(*v) ? *v : 10.0; };
        return {take(p.width), take(p.height)};
    }
    void paint(const Element& self, QPainter& painter) const override
    {
        const std::vector<double> d = self.animatableData();
        const auto outline = [&](const QRectF& r) {
            const QPainterPath path = path_(r);
            return d[0] <= 0 && d[1] >= 1 ? path : trimPath(path, d[0], d[1]);
        };
        const auto component = [&](std::size_t i) { return std::clamp(d[i], 0.0, 1.0); };
        const ShapeStyle style = d.size() == 6
            ? ShapeStyle(Color(QColor::fromRgbF(component(2), component(3), component(4), component(5))))
            : *self.info.fill;
        const ColorScheme scheme = self.environment().colorScheme;
        QRectF rect = self.frame();
        if (mode_ == Mode::fill && style.color() && painter.testRenderHint(QPainter::Antialiasing)) {
            const QPainterPath path = outline(rect);
            if (fillSmall(painter, path, style.color()->resolve(scheme))) {
                return;
            }
        }
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        if (mode_ == Mode::fill) {
            painter.fillPath(outline(rect), style.brush(rect, scheme, painter));
        } else {
            if (mode_ == Mode::strokeBorder) {
                const double half = stroke_.lineWidth / 2;
                rect = rect.adjusted(half, half, -half, -half);
            }
            QPen pen(style.brush(self.frame(), scheme, painter), stroke_.lineWidth, Qt::SolidLine, stroke_.lineCap,
                stroke_.lineJoin);
            pen.setMiterLimit(stroke_.miterLimit);
            if (!stroke_.dash.empty() && stroke_.lineWidth > 0) {
                QList<qreal> pattern;
                for (double d : stroke_.dash) {
                    pattern.append(d / stroke_.lineWidth); // Qt's dashes are in line widths
                }
                if (pattern.size() % 2 == 1) {
                    pattern.append(pattern.back());
                }
                pen.setDashPattern(pattern);
                pen.setDashOffset(stroke_.dashPhase / stroke_.lineWidth);
            }
            painter.strokePath(outline(rect), pen);
        }
        painter.restore();
    }
    QString kind() const override { return name_; }

private:
    QString name_;
    Shape::PathFunction path_;
    std::pair<double, double> trim_;
    std::optional<ShapeStyle> style_;
    Mode mode_;
    StrokeStyle stroke_;
};

View shapeView(const Shape& shape, std::optional<ShapeStyle> style, ShapeNode::Mode mode, StrokeStyle stroke = {})
{
    return View(std::make_shared<const ShapeNode>(shape, std::move(style), mode, std::move(stroke)));
}

} // namespace

View Shape::fill(std::optional<ShapeStyle> style) const
{
    return shapeView(*this, std::move(style), ShapeNode::Mode::fill);
}
View Shape::stroke(ShapeStyle style, StrokeStyle stroke) const
{
    return shapeView(*this, std::move(style), ShapeNode::Mode::stroke, std::move(stroke));
}
View Shape::stroke(ShapeStyle style, double lineWidth) const
{
    return stroke(std::move(style), StrokeStyle::width(lineWidth));
}
View Shape::strokeBorder(ShapeStyle style, StrokeStyle stroke) const
{
    return shapeView(*this, std::move(style), ShapeNode::Mode::strokeBorder, std::move(stroke));
}
View Shape::strokeBorder(ShapeStyle style, double lineWidth) const
{
    return strokeBorder(std::move(style), StrokeStyle::width(lineWidth));
}

} // namespace viewkit
