#include "Ostrel/Features/Overview/Thumbnail.h"

#include "Ostrel/DesignSystem/PaletteKey.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Task.h"

#include <QImage>

#include <optional>

namespace ostrel {

using namespace viewkit;

View Thumbnail::body() const
{
    const ThemePalette palette = environmentValue<PaletteKey>();
    const State<std::optional<QImage>> image = state<std::optional<QImage>>(std::nullopt);
    const View picture = image.get() ? View(Image(*image.get()).resizable().scaledToFill()) : EmptyView();
    // Keyed by the path: a new file is read anew, the same one keeps its picture.
    return Rectangle()
        .fill(Color::clear())
        .overlay(picture)
        .background(ColorView(palette.selection))
        .clipped()
        .task(path, [image, path = path](Task) {
            QImage read(path);
            image.set(read.isNull() ? std::nullopt : std::optional<QImage>(std::move(read)));
        });
}

} // namespace ostrel
