#include "ViewKit/SmallFill.h"

#include "ViewKit/DrawingCaches.h"

#include <QCache>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace viewkit {

namespace {

// x's four 8-bit channels times a/255, rounded as the raster engine blends a solid colour.
quint32 byteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return x | t;
}

// The outline's coverage, one pixel around it for its smoothed edge, as white of that alpha;
// null when the cache cannot take it.
const QImage* coverage(const QPainterPath& path, const QTransform& transform, const QPointF& origin,
    const QPointF& offset, const QSizeF& device)
{
    // Coordinates in 1/1024 pixel, so that rounding in where a shape sits does not miss.
    const auto fixed = [](double v) { return qRound64(v * 1024); };
    const QPointF corner = path.controlPointRect().topLeft();
    QList<qint64> key {fixed(transform.m11()), fixed(transform.m22()), fixed(offset.x()), fixed(offset.y())};
    key.reserve(key.size() + 3 * path.elementCount());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        key.append({qint64(e.type), fixed(e.x - corner.x()), fixed(e.y - corner.y())});
    }
    // Animated outlines make a new entry each frame, so the budget counts everything an entry
    // holds: its pixels, its key, and the image's and the cache's own records.
    constexpr qsizetype entryRecords = 256; // bytes
    thread_local DrawingCaches::Releasable<QCache<QList<qint64>, QImage>> cache(1 << 20); // bytes
    if (const QImage* kept = cache->object(key))
        return kept;
    QImage canvas(
        QSize(int(std::ceil(offset.x() + device.width())) + 2, int(std::ceil(offset.y() + device.height())) + 2),
        QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setWorldTransform(transform * QTransform::fromTranslate(-origin.x(), -origin.y()));
    p.fillPath(path, Qt::white);
    p.end();
    // An image painted on keeps its paint engine, several times the size of a small fill's
    // pixels, for as long as it lives: the cache keeps a copy, which has none.
    auto kept = std::make_unique<QImage>(canvas.copy());
    const QImage* image = kept.get();
    const qsizetype cost = image->sizeInBytes() + key.size() * qsizetype(sizeof(qint64)) + entryRecords;
    return cache->insert(key, kept.release(), cost) ? image : nullptr;
}

} // namespace

bool fillSmall(QPainter& painter, const QPainterPath& path, const QColor& color)
{
    constexpr double largestArea = 48 * 48; // device pixels
    // The whole mapping to device pixels (the world's, and the device's pixel ratio).
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale || transform.m11() <= 0 || transform.m22() <= 0)
        return false;
    const QRectF device = transform.mapRect(path.controlPointRect());
    if (device.width() * device.height() > largestArea || device.isEmpty())
        return false;
    const QPointF origin(std::floor(device.left()) - 1, std::floor(device.top()) - 1);
    const QPointF offset = device.topLeft() - origin;
    const QImage* mask = coverage(path, transform, origin, offset, device.size());
    if (!mask)
        return false;
    // Coloured by hand, as the raster engine blends the colour by coverage: the copy lands on
    // the same pixels the fill would have. (The picture coloured is at most a few kilobytes.)
    thread_local QImage tinted;
    if (tinted.size() != mask->size())
        tinted = QImage(mask->size(), QImage::Format_ARGB32_Premultiplied);
    const quint32 premultiplied = qPremultiply(color.rgba64()).toArgb32();
    for (int y = 0; y < mask->height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(mask->constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < mask->width(); ++x)
            to[x] = byteMul(premultiplied, qAlpha(from[x]));
    }
    // Copied in device pixels: the world transform undoes the device's pixel ratio.
    const QTransform world = painter.worldTransform();
    painter.setWorldTransform(transform.inverted() * world);
    painter.drawImage(origin, tinted);
    painter.setWorldTransform(world);
    return true;
}

} // namespace viewkit
