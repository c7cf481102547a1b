#pragma once

#include "ViewKit/ViewHost.h"

#include <QImage>
#include <QPainter>

namespace testsupport {

// What a hosting window does with the host's dirty area: clears it in the last picture, `shown`, and
// paints it again. Returns the area; an empty one paints nothing.
inline QRectF repaintDirtyArea(viewkit::ViewHost& host, QImage& shown)
{
    const QRectF area = host.takeDirtyArea();
    if (area.isEmpty())
        return area;
    QPainter painter(&shown);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    host.paint(painter, area);
    return area;
}

} // namespace testsupport
