#include "Ostrel/Features/NowPlaying/ArtworkColor.h"

#include <algorithm>

namespace ostrel {

std::optional<QColor> averageColor(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    // The area average: a box-filtered scale down to one pixel.
    const QColor pixel = image.convertToFormat(QImage::Format_ARGB32)
                             .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .pixelColor(0, 0);
    const QColor average = QColor::fromRgb(pixel.red(), pixel.green(), pixel.blue());
    const double saturation = average.hsvSaturationF();
    if (saturation <= 0.08)
        return std::nullopt;
    return QColor::fromHsvF(average.hsvHueF(), std::min(std::max(saturation * 1.4, 0.35), 1.0),
        std::max(double(average.valueF()), 0.85), 1.0);
}

} // namespace ostrel
