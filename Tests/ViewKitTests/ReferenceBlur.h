#pragma once

#include <QImage>
#include <vector>

namespace viewkit::test {

// The blur of layers and shadows by its definition: three times over, each pixel of a row
// becomes the mean (rounded down) of the 2r + 1 pixels around it, then each pixel of a
// column likewise, per channel, with pixels outside the picture counting as transparent.
inline void referenceBlur(QImage& image, int r)
{
    const int w = image.width(), h = image.height();
    const auto pass = [&](bool rows) {
        const QImage source = image.copy();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int sum[4] = {0, 0, 0, 0};
                for (int k = -r; k <= r; ++k) {
                    const int sx = rows ? x + k : x, sy = rows ? y : y + k;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) {
                        continue;
                    }
                    const QRgb c = reinterpret_cast<const QRgb*>(source.constScanLine(sy))[sx];
                    sum[0] += qAlpha(c);
                    sum[1] += qRed(c);
                    sum[2] += qGreen(c);
                    sum[3] += qBlue(c);
                }
                const int n = 2 * r + 1;
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] = qRgba(sum[1] / n, sum[2] / n, sum[3] / n, sum[0] / n);
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
}

} // namespace viewkit::test
