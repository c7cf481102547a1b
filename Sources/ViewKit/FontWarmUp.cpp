#include "ViewKit/FontWarmUp.h"

#include <QTextLayout>
#include <QTimer>

namespace viewkit {

void warmFonts(std::vector<QFont> fonts, QObject* context)
{
    if (fonts.empty())
        return;
    QTimer::singleShot(0, context, [fonts = std::move(fonts), context]() mutable {
        // A line shaped in it: the engine and the shaper's view of its face are made and kept by Qt's
        // font cache, which outlives our own drawing caches.
        QTextLayout layout(QStringLiteral("0"), fonts.back());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        fonts.pop_back();
        warmFonts(std::move(fonts), context);
    });
}

} // namespace viewkit
