// Shapes as views: filled, stroked along the outline or stroked inside it.
#include "ViewKit/DrawingCaches.h"
#include "ViewKit/Element.h"
#include "ViewKit/View.h"

#include <QCache>
#include <QPainter>
#include <cmath>

namespace viewkit {

namespace {

// Small solid fills come back on every frame (dots, chips, badges), and rasterising a curved
// outline costs far more than copying its pixels: each is drawn once per outline, colour,
// scale and sub-pixel offset, then copied. False when the fill does not qualify.
bool fillFromCache(QPainter& painter, const QPainterPath& path, const QRectF& rect, const QColor& color)
{
    constexpr double largestArea = 48 * 48; // device pixels
    // The whole mapping to device pixels (the world's, and the device's pixel ratio).
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale || transform.m11() <= 0 || transform.m22() <= 0) {
        return false;
    }
    const QRectF device = transform.mapRect(path.controlPointRect());
    if (device.width() * device.height() > largestArea || device.isEmpty()) {
        return false;
    }
    // One pixel around the outline for its antialiased edge.
    const QPointF origin(std::floor(device.left()) - 1, std::floor(device.top()) - 1);
    const QPointF offset = device.topLeft() - origin;
    // Coordinates in 1/1024 pixel, so that rounding in where a shape sits does not miss.
    const auto fixed = [](double v) { return qRound64(v * 1024); };
    QList<qint64> key {fixed(transform.m11()), fixed(transform.m22()), fixed(offset.x()), fixed(offset.y()),
        qint64(quint64(color.rgba64()))};
    key.reserve(key.size() + 3 * path.elementCount());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        key.append({qint64(e.type), fixed(e.x - rect.x()), fixed(e.y - rect.y())});
    }
    // Animated outlines and colours make a new entry each frame, so the budget counts everything
    // an entry holds: its pixels, its key, and the image's and the cache's own records.
    constexpr qsizetype entryRecords = 256; // bytes
    thread_local DrawingCaches::Releasable<QCache<QList<qint64>, QImage>> cache(4 << 20); // bytes
    const QImage* image = cache->object(key);
    if (!image) {
        QImage canvas(
            QSize(int(std::ceil(offset.x() + device.width())) + 2, int(std::ceil(offset.y() + device.height())) + 2),
            QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.setWorldTransform(transform * QTransform::fromTranslate(-origin.x(), -origin.y()));
        p.fillPath(path, color);
        p.end();
        // An image painted on keeps its paint engine, several times the size of a small fill's
        // pixels, for as long as it lives: the cache keeps a copy, which has none.
        auto kept = std::make_unique<QImage>(canvas.copy());
        image = kept.get();
        const qsizetype cost = image->sizeInBytes() + key.size() * qsizetype(sizeof(qint64)) + entryRecords;
        if (!cache->insert(key, kept.release(), cost)) {
            return false;
        }
    }
    // Copied in device pixels: the world transform undoes the device's pixel ratio.
    const QTransform world = painter.worldTransform();
    painter.setWorldTransform(transform.inverted() * world);
    painter.drawImage(origin, *image);
    painter.setWorldTransform(world);
    return true;
}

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
            if (fillFromCache(painter, path, rect, style.color()->resolve(scheme))) {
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
