#include "ViewKit/Layer.h"

#include "ViewKit/BoxBlur.h"
#include "ViewKit/DrawingCaches.h"
#include "ViewKit/Element.h"
#include "ViewKit/PageFaults.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace viewkit {

namespace {

// The memory of pictures of layers gone, for the next layers that fit in it: a frame that masks or
// blurs about the same area again, as a shape grows, allocates and maps no new memory. A few
// small ones only.
constexpr std::size_t spareCount = 6;
constexpr qsizetype spareBytes = 8 << 20;

std::vector<QImage>& spareMemory()
{
    thread_local DrawingCaches::Releasable<std::vector<QImage>> spare;
    return *spare;
}

// Memory for a picture of `bytes`: the smallest spare that holds it without wasting most of it,
// else new memory with room for a picture a little larger (the next frame of a growing shape).
QImage takeMemory(qsizetype bytes)
{
    std::vector<QImage>& spare = spareMemory();
    auto best = spare.end();
    for (auto it = spare.begin(); it != spare.end(); ++it) {
        const qsizetype size = it->sizeInBytes();
        if (size >= bytes && size <= 2 * bytes && (best == spare.end() || size < best->sizeInBytes())) {
            best = it;
        }
    }
    if (best == spare.end()) {
        // Rounded up to an eighth of an octave: at most an eighth more than asked.
        const auto room = std::max(bytes, qsizetype(std::exp2(std::ceil(std::log2(double(bytes)) * 8) / 8)));
        constexpr qsizetype rowBytes = 4096;
        QImage fresh(QSize(rowBytes / 4, int((room + rowBytes - 1) / rowBytes)), QImage::Format_ARGB32_Premultiplied);
        // A block this large has fresh pages of its own (see platform::HeapPolicy); a smaller one
        // comes from the heap, whose free top a window's warm-up faults in already.
        constexpr qsizetype ownPages = 256 << 10;
        if (fresh.sizeInBytes() >= ownPages)
            faultIn(fresh.constBits(), std::size_t(fresh.sizeInBytes()));
        return fresh;
    }
    QImage memory = std::move(*best);
    spare.erase(best);
    return memory;
}

void giveBack(QImage* memory)
{
    std::vector<QImage>& spare = spareMemory();
    if (memory->sizeInBytes() <= spareBytes) {
        if (spare.size() >= spareCount) {
            spare.erase(spare.begin());
        }
        spare.push_back(std::move(*memory));
    }
    delete memory;
}

} // namespace

QImage newPicture(QSize size)
{
    auto* memory = new QImage(takeMemory(qsizetype(size.width()) * size.height() * 4));
    return QImage(
        memory->bits(), size.width(), size.height(), size.width() * 4, QImage::Format_ARGB32_Premultiplied,
        [](void* info) { giveBack(static_cast<QImage*>(info)); }, memory);
}

double pixelRatioOf(const QPainter& painter)
{
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

bool drawsNothing(const QPainter& painter, const QRectF& bounds)
{
    const double ratio = pixelRatioOf(painter);
    const QRectF drawn = painter.worldTransform().mapRect(bounds);
    return drawn.width() * ratio < 1 || drawn.height() * ratio < 1;
}

Layer::Layer(const QPainter& target, const QRectF& bounds)
    : Layer(target, bounds, pixelRatioOf(target))
{
}

Layer::Layer(const QPainter& target, const QRectF& bounds, double pixelRatio, double reach)
    : ratio_(pixelRatio)
    , transform_(target.worldTransform())
{
    // The layer is unrotated and unscaled against the target, so that it is drawn back
    // pixel for pixel; what it holds is drawn with the target's transform.
    bounds_ = transform_.mapRect(bounds).toAlignedRect();
    // What lies outside the clip would be drawn back to no effect.
    if (target.hasClipping()) {
        const QRectF drawn = target.clipBoundingRect().adjusted(-reach, -reach, reach, reach);
        bounds_ &= transform_.mapRect(drawn).toAlignedRect();
    }
    if (ratio_ < 1) {
        const int step = int(std::round(1 / ratio_));
        const auto down = [step](int v) { return v >= 0 ? v / step * step : -((-v + step - 1) / step * step); };
        bounds_.setCoords(down(bounds_.left()), down(bounds_.top()), down(bounds_.right() + step) - 1,
            down(bounds_.bottom() + step) - 1);
    }
    image_ = newPicture(QSize(
        std::max(1, int(std::ceil(bounds_.width() * ratio_))), std::max(1, int(std::ceil(bounds_.height() * ratio_)))));
    image_.setDevicePixelRatio(std::max(1.0, ratio_));
    image_.fill(Qt::transparent);
}

Layer Layer::around(const QPainter& target, const QRectF& frame, double margin, Resolution resolution)
{
    const double ratio = pixelRatioOf(target);
    const double kept = resolution == Resolution::full ? ratio : ratio >= 2 ? std::floor(ratio / 2) : 0.5;
    return Layer(target, frame.adjusted(-margin, -margin, margin, margin), kept, margin);
}

Layer Layer::capture(const QPainter& target, const Element& content, double margin, Resolution resolution)
{
    Layer layer = around(target, content.frame(), margin, resolution);
    layer.paint([&](QPainter& p) { content.paint(p); });
    return layer;
}

QTransform Layer::coarseScale() const
{
    const double scale = std::min(1.0, ratio_);
    return QTransform::fromScale(scale, scale);
}

void Layer::paint(const std::function<void(QPainter&)>& draw)
{
    QPainter p(&image_);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Clipped to the layer, so that containers skip what falls outside it (a long text scrolled).
    p.setClipRect(coarseScale().mapRect(QRectF(QPointF(0, 0), bounds_.size())));
    p.setTransform(transform_ * QTransform::fromTranslate(-bounds_.x(), -bounds_.y()) * coarseScale());
    draw(p);
}

void Layer::applyMask(const Layer& mask)
{
    QPainter p(&image_);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(coarseScale().map(QPointF(mask.bounds_.topLeft() - bounds_.topLeft())), mask.image_);
}

void Layer::clipTo(const QPainterPath& path)
{
    const QTransform toLayer = transform_ * QTransform::fromTranslate(-bounds_.x(), -bounds_.y()) * coarseScale();
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    if (path.fillRule() == Qt::OddEvenFill) {
        // Clears what lies outside the outline: the layer's whole area with the outline cut out
        // of it, even-odd. Its edge is covered by what the outline leaves uncovered, so a pixel
        // keeps the share the outline covers, as through a mask; but only the corners and margins
        // are rasterised and touched, not every pixel of a second picture of the layer's size.
        QPainterPath outside;
        outside.addRect(coarseScale().mapRect(QRectF(QPointF(0, 0), bounds_.size())));
        outside.addPath(toLayer.map(path));
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillPath(outside, Qt::black);
        return;
    }
    // An outline filled where it winds has no even-odd outside: it is drawn as a mask.
    QImage shape(image_.size(), QImage::Format_ARGB32_Premultiplied);
    shape.setDevicePixelRatio(image_.devicePixelRatio());
    shape.fill(Qt::transparent);
    {
        QPainter mask(&shape);
        mask.setRenderHint(QPainter::Antialiasing);
        mask.setTransform(toLayer);
        mask.fillPath(path, Qt::black);
    }
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, shape);
}

double Layer::pixelsPerPoint() const
{
    return std::sqrt(std::abs(transform_.determinant())) * ratio_;
}

void Layer::blur(double radius)
{
    const double scale = pixelsPerPoint();
    // A coarse picture's blur rounds down: a pixel more of it would carry the blur past the
    // margin it was captured with.
    const int r = int(ratio_ < 1 ? std::floor(radius * scale) : std::round(radius * scale));
    if (r <= 0) {
        return;
    }
    boxBlur(image_.bits(), image_.bytesPerLine(), image_.width(), image_.height(), 4, r);
}

void Layer::drawInto(QPainter& target, QPainter::CompositionMode mode, QPointF offset) const
{
    target.save();
    target.resetTransform();
    target.setCompositionMode(mode);
    const QPointF shift = transform_.map(offset) - transform_.map(QPointF(0, 0));
    if (ratio_ < 1) {
        target.setRenderHint(QPainter::SmoothPixmapTransform);
        target.drawImage(QRectF(bounds_.topLeft() + shift, QSizeF(image_.size()) / ratio_), image_);
    } else {
        target.drawImage(bounds_.topLeft() + shift, image_);
    }
    target.restore();
}

} // namespace viewkit
