// A frame as a hosting widget draws it, for the benchmarks of views.
#pragma once

#include "ViewKit/ViewHost.h"

#include <QImage>
#include <QPainter>

namespace bench {

// Lays out what changed at the frame's size and repaints only the area whose drawing changed,
// over the last frame; returns the area repainted.
inline QRectF drawFrame(viewkit::ViewHost& host, QImage& frame)
{
    host.layout(QSizeF(frame.size()) / frame.devicePixelRatio());
    const QRectF area = host.takeDirtyArea();
    if (area.isEmpty())
        return area;
    QPainter painter(&frame);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    host.paint(painter, area);
    return area;
}

} // namespace bench
