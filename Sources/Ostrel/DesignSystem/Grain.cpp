#include "Ostrel/DesignSystem/Grain.h"

#include "OstrelCore/DesignSystem/GrainNoise.h"

namespace ostrel {

const QImage& Grain::image()
{
    static const QImage texture = [] {
        const QByteArray pixels = GrainNoise::pixels();
        const int side = GrainNoise::side;
        QImage image(reinterpret_cast<const uchar*>(pixels.constData()), side, side, side * 4, QImage::Format_RGBA8888);
        QImage owned = image.copy(); // the bytes above go out of scope
        owned.setDevicePixelRatio(2);
        return owned;
    }();
    return texture;
}

} // namespace ostrel
