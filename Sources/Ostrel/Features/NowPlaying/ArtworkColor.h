#pragma once

#include <QColor>
#include <QImage>

#include <optional>

namespace ostrel {

// The accent colour of a track's artwork: its average colour, made saturated and bright enough to
// read as a tint; none for greyish artwork, which would give a dull tint.
std::optional<QColor> averageColor(const QImage& image);

} // namespace ostrel
