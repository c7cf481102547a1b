#include "Ostrel/Features/Overview/Thumbnail.h"

#include "Ostrel/DesignSystem/PaletteKey.h"
#include "Ostrel/Infrastructure/FileSystem/ThumbnailCache.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"

namespace ostrel {

using namespace viewkit;

View Thumbnail::body() const
{
    const ThemePalette palette = environmentValue<PaletteKey>();
    ThumbnailCache* cache = &pictures;
    const QString file = path;
    const View picture = GeometryReader([cache, file](const GeometryProxy& proxy) {
        const std::optional<platform::Thumbnail> made
            = cache->picture(file, proxy.size, Qt::KeepAspectRatioByExpanding);
        if (!made || made->isTypeIcon || made->image.isNull())
            return View(EmptyView());
        return View(Image(made->image).resizable().scaledToFill());
    });
    return Rectangle().fill(Color::clear()).overlay(picture).background(ColorView(palette.selection)).clipped();
}

} // namespace ostrel
