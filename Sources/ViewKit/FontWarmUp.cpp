#include "ViewKit/FontWarmUp.h"

#include <QFontMetricsF>
#include <QTimer>

namespace viewkit {

void warmFonts(std::vector<QFont> fonts, QObject* context)
{
    if (fonts.empty())
        return;
    QTimer::singleShot(0, context, [fonts = std::move(fonts), context]() mutable {
        // Its engine, made and kept by Qt's font cache, which outlives our own drawing caches; no text
        // is shaped, so the shaper's tables are read when a view first needs them.
        (void)QFontMetricsF(fonts.back()).ascent();
        fonts.pop_back();
        warmFonts(std::move(fonts), context);
    });
}

} // namespace viewkit
