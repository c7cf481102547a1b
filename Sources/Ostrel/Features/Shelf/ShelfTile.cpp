#include "Ostrel/Features/Shelf/ShelfTile.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/NotchIconButton.h"
#include "Ostrel/Infrastructure/Clipboard/ClipboardWriter.h"
#include "Ostrel/Infrastructure/FileSystem/ThumbnailCache.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/RelativeDateText.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"

#include <QLocale>

namespace ostrel {

using namespace viewkit;

View ShelfTile::body() const
{
    const auto hovering = state(false);
    AppModel& app = model;
    const ShelfItem entry = item;
    const std::function<void()> closePanel = close;
    const QUrl file = QUrl::fromLocalFile(entry.filePath);

    const std::optional<platform::Thumbnail> picture
        = app.thumbnails().picture(entry.filePath, QSizeF(width, height), Qt::KeepAspectRatioByExpanding);
    View thumbnail = !picture || picture->image.isNull() ? View(Image::system(QStringLiteral("doc"))
                                                                    .font(Font::system(28, Font::Weight::light))
                                                                    .foregroundColor(Palette::notchSecondary))
                                                         : View(Image(picture->image).resizable().scaledToFill());
    thumbnail = thumbnail.frame(width, height)
                    .background(RoundedRectangle(10, Continuous).fill(Color::white().opacity(0.45)))
                    .clipShape(RoundedRectangle(10, Continuous))
                    .onDrag([file] { return QList<QUrl> {file}; });

    View buttons = hovering.get() ? HStack(4,
                       {
                           NotchIconButton {QStringLiteral("doc.on.doc"), QStringLiteral("Copy"),
                               [&app, entry] {
                                   if (ClipboardWriter::write(app.platform().pasteboard(), entry.filePath))
                                       app.peek = Peek {Peek::Copied {ClipboardKind::file}};
                               }},
                           NotchIconButton {QStringLiteral("dot.radiowaves.left.and.right"), QStringLiteral("AirDrop"),
                               [&app, file, closePanel] {
                                   closePanel();
                                   app.airDrop({file});
                               }},
                           NotchIconButton {QStringLiteral("magnifyingglass"), QStringLiteral("Show in Folder"),
                               [&app, entry] { app.platform().workspace().revealInFileManager(entry.filePath); }},
                           NotchIconButton {entry.pinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"),
                               entry.pinned ? QStringLiteral("Unpin") : QStringLiteral("Pin"),
                               [&app, entry] {
                                   app.changeShelf("Pinning a shelf item",
                                       [id = entry.id, pinned = !entry.pinned](
                                           ShelfStore& shelf) { shelf.setPinned(id, pinned); });
                               }},
                           NotchIconButton {QStringLiteral("xmark"), QStringLiteral("Remove from shelf"),
                               [&app, entry] {
                                   app.changeShelf("Removing a shelf item",
                                       [id = entry.id](ShelfStore& shelf) { shelf.remove(id); });
                               }},
                       })
                                        .padding(5)
                                  : EmptyView();
    View badge = entry.pinned && !hovering.get()
        ? Image::system(QStringLiteral("pin.fill")).font(Font::system(9)).foregroundColor(Tint::shelf).padding(6)
        : EmptyView();

    return VStack(5, HorizontalAlignment::leading,
        {
            thumbnail.overlay(buttons, Alignment::topTrailing).overlay(badge, Alignment::bottomLeading),
            Text(entry.name)
                .font(Typography::caption())
                .foregroundColor(Palette::notchInk)
                .lineLimit(1)
                .truncationMode(TruncationMode::middle)
                .frame(width, std::nullopt, Alignment::leading),
            Text(RelativeDateText::named(entry.createdAt, app.clock().now(), QLocale()))
                .font(Typography::caption())
                .foregroundColor(Palette::notchSecondary),
        })
        .onHover([hovering](bool inside) { hovering.set(inside); })
        .onTapGesture(2, [&app, file] { app.platform().workspace().open(file); });
}

} // namespace ostrel
