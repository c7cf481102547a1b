#include "Ostrel/Features/Notch/ShelfThumbnail.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Task.h"

#include <QFile>
#include <QIcon>

namespace ostrel {

using namespace viewkit;

namespace {

// The thumbnail asked for: 520 points square at two pixels per point.
constexpr int thumbnailPixels = 1040;
constexpr int iconPixels = 128;

} // namespace

View ShelfThumbnail::body() const
{
    const State<QImage> thumbnail = viewkit::state(QImage());
    platform::PlatformServices& platform = controller.model().platform();
    const View picture = thumbnail().isNull()
        ? View(Image(platform.workspace().icon(item.filePath).pixmap(iconPixels).toImage())
                   .resizable()
                   .scaledToFit()
                   .padding(10))
        : View(Image(thumbnail()).resizable().aspectRatio(ContentMode::fill));
    const Shape corner = RoundedRectangle(8, RoundedCornerStyle::continuous);
    NotchController* notch = &controller;
    const QString path = item.filePath;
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
        })
        .task(path, [thumbnail, &thumbnails = platform.thumbnails(), path, notch](Task task) {
            // A picture that arrives after the view went away is dropped.
            thumbnails.request(path, QSize(thumbnailPixels, thumbnailPixels), notch,
                [thumbnail, task](const platform::Thumbnail& made) {
                    if (!task.isCancelled())
                        thumbnail = made.isTypeIcon ? QImage() : made.image;
                });
        });
}

} // namespace ostrel
