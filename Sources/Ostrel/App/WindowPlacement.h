#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace platform {
struct Screen;
}

namespace ostrel {

// Where a window of `size` opens centred: in the usable area of the screen under the pointer, else
// of the primary screen, else of the first; no larger than that area. None without screens, which
// leaves the place to the window manager.
std::optional<QRect> centredFrame(QSize size, const QList<platform::Screen>& screens, QPoint pointer);

} // namespace ostrel
