#pragma once

class QColor;
class QPainter;
class QPainterPath;

namespace viewkit {

// Fills `path` with `color`, as QPainter::fillPath does smoothed, from a kept picture of the
// outline when it is small: rasterising a curved outline costs far more than copying its pixels,
// and small fills (dots, chips, badges) come back on every frame, often many at once in a few
// colours. False, having drawn nothing, when the fill does not qualify (too large, turned).
bool fillSmall(QPainter& painter, const QPainterPath& path, const QColor& color);

} // namespace viewkit
