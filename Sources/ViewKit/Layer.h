#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <functional>

namespace viewkit {

class Element;

// An offscreen picture of part of the scene, for effects that work on a drawn group
// (masks, blur, shadows, blend modes, antialiased clips). It covers `bounds` (in the
// coordinates of the painter it is drawn back into) at that painter's pixel ratio, and of them
// only what the target's clip lets through, grown by `reach`: a frame that draws a small part
// again fills and composes a picture of that part. `reach` is how far an effect carries a pixel
// (a blur's margin). Its picture's memory serves the next layers it fits once the picture goes:
// the frames of a shape that grows fill memory already mapped.
class Layer {
public:
    Layer(const QPainter& target, const QRectF& bounds);
    // A layer of `pixelRatio` pixels per point instead of the target's: enough for content that
    // is blurred soft anyway, at a fraction of the cost; it is scaled up as it is drawn back.
    // A ratio below 1 is 1/n: its pixels lie on a grid of n points from the target's origin, so
    // that a part drawn again is sampled as in a whole frame.
    Layer(const QPainter& target, const QRectF& bounds, double pixelRatio, double reach = 0);
    Layer(Layer&&) noexcept = default;
    Layer& operator=(Layer&&) noexcept = default;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // How finely a captured layer keeps its content.
    enum class Resolution {
        // The target's own pixels.
        full,
        // Half the target's resolution (1/2 pixel per point on a screen of one pixel per point): for
        // content about to be blurred wider than that resolution shows.
        half,
    };

    // A layer over `content`'s frame grown by `margin`, with `content` painted into it; the
    // margin is the effect's reach.
    static Layer capture(
        const QPainter& target, const Element& content, double margin = 0, Resolution resolution = Resolution::full);
    // An empty layer over `frame` grown by `margin`, as `capture` makes one.
    static Layer around(const QPainter& target, const QRectF& frame, double margin, Resolution resolution);

    // Paints into the layer with the same coordinates as the target painter.
    void paint(const std::function<void(QPainter&)>& draw);
    // Keeps only what lies under the opaque parts of `mask`.
    void applyMask(const Layer& mask);
    void clipTo(const QPainterPath& path);
    void blur(double radius);
    // The layer's pixels per point of the content drawn into it.
    double pixelsPerPoint() const;
    void drawInto(QPainter& target, QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver,
        QPointF offset = {}) const;

private:
    // Painters ignore a device's ratio below 1: below it, the layer's own scale of points to its
    // pixels, for every painter drawing into it.
    QTransform coarseScale() const;

    double ratio_;
    QRectF bounds_;
    QImage image_;
    QTransform transform_;
};

// A premultiplied picture of `size`, its pixels undefined, in memory that pictures gone left for the
// next ones that fit: its memory goes back there once no copy of the picture is left.
QImage newPicture(QSize size);

// The pixels per point of the device `painter` draws on (1 without one).
double pixelRatioOf(const QPainter& painter);

// Whether `bounds`, drawn by `painter` as it is set up now, covers less than a device pixel
// across or down: nothing of it would show, and text drawn that small makes empty glyph pictures.
bool drawsNothing(const QPainter& painter, const QRectF& bounds);

// Paints `content` blurred by `radius` (unblurred at 0). At half resolution a wide blur is drawn
// from a coarser picture: for the frames of a transition, where no blurred picture stays on screen.
// The content's own blurs are then taken into that picture's one blur.
void paintBlurred(
    const Element& content, QPainter& painter, double radius, Layer::Resolution resolution = Layer::Resolution::full);

} // namespace viewkit
