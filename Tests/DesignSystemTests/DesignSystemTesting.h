#pragma once

#include "ViewKit/ViewHost.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << c.name(QColor::HexArgb).toStdString();
}
inline void PrintTo(const QRectF& r, std::ostream* os)
{
    *os << "QRectF(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
QT_END_NAMESPACE

namespace ostrel::test {

inline viewkit::Rendering draw(
    viewkit::View view, double width, double height, std::optional<viewkit::ColorScheme> scheme = std::nullopt)
{
    return viewkit::render(std::move(view), viewkit::RenderOptions {QSizeF(width, height), 1, scheme});
}

inline QColor pixel(const QImage& image, double x, double y)
{
    return image.pixelColor(int(x * image.devicePixelRatio()), int(y * image.devicePixelRatio()));
}

// Channels within `tolerance` of each other (antialiasing and grain move them a little).
inline bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// Where people look at the controls: PNGs under the build folder.
inline QString galleryPath(const QString& name)
{
    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

} // namespace ostrel::test
