#include "Ostrel/Features/Notch/ShelfThumbnail.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Notch/AppIcons.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Infrastructure/FileSystem/ThumbnailCache.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"

#include <QFile>

namespace ostrel {

using namespace viewkit;

namespace {

constexpr int iconPixels = 128;

} // namespace

View ShelfThumbnail::body() const
{
    AppModel& model = controller.model();
    const QString path = item.filePath;
    // The picture is made for the size the thumbnail is shown at.
    const View picture = GeometryReader([&model, path](const GeometryProxy& proxy) {
        const std::optional<platform::Thumbnail> made
            = model.thumbnails().picture(path, proxy.size, Qt::KeepAspectRatioByExpanding);
        if (made && !made->isTypeIcon && !made->image.isNull())
            return View(Image(made->image).resizable().aspectRatio(ContentMode::fill));
        return View(Image(AppIcons::fileIcon(model.platform().workspace(), path, iconPixels))
                        .resizable()
                        .scaledToFit()
                        .padding(10));
    });
    const Shape corner = RoundedRectangle(8, RoundedCornerStyle::continuous);
    NotchController* notch = &controller;
    return ColorView(Color::clear())
        .overlay(picture)
        .clipped()
        .background(ColorView(Color::white().opacity(0.06)))
        .clipShape(corner)
        .overlay(corner.strokeBorder(Color::white().opacity(0.1), 1))
        .help(QStringLiteral("Drag to use ") + item.name)
        .onDrag([notch, path] {
            notch->dragging = true;
            notch->pollDragEnd();
            // A file that is gone still starts the drag, with nothing in it.
            return QFile::exists(path) ? QList<QUrl> {QUrl::fromLocalFile(path)} : QList<QUrl> {};
        });
}

} // namespace ostrel
