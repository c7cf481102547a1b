#include "Ostrel/DesignSystem/ThemeBackground.h"

#include "Ostrel/DesignSystem/Grain.h"
#include "Ostrel/DesignSystem/VisualEffect.h"
#include "ViewKit/Image.h"

#include <QHash>
#include <QPainter>

namespace ostrel {

using namespace viewkit;

namespace {

// The grain blended once into a tile of the opaque colour beneath it. Tiling that tile draws what
// blending the tiled grain over the whole window draws, at the cost of a copy: the blend needs a
// window-sized layer composed with multiply or screen on every frame (≈ 60 ms at 1080 × 740).
QImage grainedTile(const QColor& base, double grain, bool dark)
{
    static thread_local QHash<QString, QImage> tiles;
    const QString key = QStringLiteral("%1/%2/%3").arg(base.rgba()).arg(grain).arg(dark);
    if (const auto found = tiles.constFind(key); found != tiles.cend())
        return *found;
    const QImage& texture = Grain::image();
    QImage tile(texture.size(), QImage::Format_ARGB32_Premultiplied);
    tile.fill(base);
    QPainter painter(&tile);
    painter.setCompositionMode(dark ? QPainter::CompositionMode_Screen : QPainter::CompositionMode_Multiply);
    painter.setOpacity(grain);
    painter.drawImage(tile.rect(), texture);
    painter.end();
    tile.setDevicePixelRatio(texture.devicePixelRatio());
    tiles.insert(key, tile);
    return tile;
}

} // namespace

ThemePalette ThemeBackground::onBackdrop(ThemePalette palette, platform::WindowBackdrop::Capability capability)
{
    if (capability == platform::WindowBackdrop::Capability::opaque)
        palette.glassOpacity = 1;
    return palette;
}

View ThemeBackground::body() const
{
    const QColor tint = palette.glassTint.resolve(palette.isDark ? ColorScheme::dark : ColorScheme::light);
    if (palette.grain > 0 && tint.alpha() == 255 && (!palette.glass || palette.glassOpacity >= 1))
        return Image(grainedTile(tint, palette.grain, palette.isDark))
            .resizable(Image::Resizing::tile)
            .allowsHitTesting(false);
    const View base = palette.glass ? ZStack({VisualEffect {VisualEffect::Material::hudWindow},
                          ColorView(palette.glassTint.opacity(palette.glassOpacity))})
                                    : ColorView(palette.glassTint);
    // Screen lightens the dark themes a little; multiply darkens the light ones.
    const View grain = palette.grain > 0 ? Image(Grain::image())
                                               .resizable(Image::Resizing::tile)
                                               .opacity(palette.grain)
                                               .blendMode(palette.isDark ? BlendMode::screen : BlendMode::multiply)
                                         : EmptyView();
    return ZStack({base, grain}).allowsHitTesting(false);
}

} // namespace ostrel
