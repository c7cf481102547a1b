#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <functional>

namespace viewkit {

// Where a drag gesture is: locations are in the gesture view's own coordinates (or the
// named coordinate space it was given).
struct DragGestureValue {
    QPointF startLocation;
    QPointF location;
    QSizeF translation() const { return QSizeF(location.x() - startLocation.x(), location.y() - startLocation.y()); }
};

struct DragGesture {
    double minimumDistance = 10;
    QString coordinateSpace = {}; // empty: the view's own coordinates
    std::function<void(const DragGestureValue&)> onChanged = {};
    std::function<void(const DragGestureValue&)> onEnded = {};
};

// Whether a key handler used the key; an ignored key goes on to the next handler.
enum class KeyPressResult { handled, ignored };

struct KeyPress {
    int key = 0; // a Qt::Key
    Qt::KeyboardModifiers modifiers;
    QString characters;
};

// What a drop destination is told while file URLs are dragged over it.
struct DropInfo {
    QPointF location; // in the destination's coordinates
    QList<QUrl> urls;
};

// A destination of dragged local files. Whatever the source proposes, the drop is taken as a copy,
// and a source that cannot copy is refused.
struct DropDelegate {
    std::function<bool(const DropInfo&)> validateDrop = [](const DropInfo&) { return true; };
    std::function<void(const DropInfo&)> dropEntered;
    std::function<void(const DropInfo&)> dropUpdated;
    std::function<void(const DropInfo&)> dropExited;
    std::function<bool(const DropInfo&)> performDrop;
};

} // namespace viewkit
