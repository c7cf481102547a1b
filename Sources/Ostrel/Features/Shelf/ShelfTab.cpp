#include "Ostrel/Features/Shelf/ShelfTab.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/CardHeader.h"
#include "Ostrel/DesignSystem/Components/TintCard.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "Ostrel/Features/Shelf/ShelfTile.h"
#include "ViewKit/Image.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/Text.h"

#include <QFileInfo>

namespace ostrel {

using namespace viewkit;

QString ShelfTab::accessNotice(const std::optional<QString>& folder, bool missing)
{
    const QString name = folder ? QFileInfo(*folder).fileName() : QString();
    if (missing)
        return (name.isEmpty() ? QStringLiteral("Your screenshots folder")
                               : QStringLiteral("Your screenshots folder, ") + name + u',')
            + QStringLiteral(" doesn't exist yet.");
    return QStringLiteral("Tavrin isn't allowed to read ")
        + (name.isEmpty() ? QStringLiteral("your screenshots folder") : name) + QStringLiteral(".");
}

View ShelfTab::body() const
{
    AppModel& app = model;
    const std::function<void()> closePanel = close;
    const QList<ShelfItem> items = app.shelfItems.get();

    std::optional<View> actions;
    if (!items.isEmpty()) {
        actions = HStack(6,
            {
                pillButton(QStringLiteral("AirDrop all"), QStringLiteral("dot.radiowaves.left.and.right"), false,
                    [&app, items, closePanel] {
                        closePanel();
                        QList<QUrl> files;
                        for (const ShelfItem& item : items)
                            files.append(QUrl::fromLocalFile(item.filePath));
                        app.airDrop(files);
                    }),
                pillButton(QStringLiteral("Clear"), QStringLiteral("trash"), false,
                    [&app] {
                        app.changeShelf("Clearing the shelf", [](ShelfStore& shelf) { shelf.clear(false); });
                        app.tidiedUp();
                    }),
            });
    }

    View content = EmptyView();
    if (items.isEmpty()) {
        content = VStack(6,
            {
                Image::system(QStringLiteral("camera.viewfinder"))
                    .font(Font::system(22, Font::Weight::light))
                    .foregroundColor(Tint::shelf),
                Text(QStringLiteral("Press Print Screen to take a screenshot, or drop files here"))
                    .font(Typography::callout())
                    .foregroundColor(Palette::notchInk),
            })
                      .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity});
    } else {
        content = ScrollView(Axis::horizontal,
            HStack(12, VerticalAlignment::center,
                {ForEach(
                    items, [](const ShelfItem& item) { return item.id; },
                    [&app, closePanel](const ShelfItem& item) {
                        return ShelfTile {item, app, closePanel};
                    })}));
    }

    std::optional<QString> folder;
    if (const std::optional<QUrl> url = app.screenshotFolder.get())
        folder = url->toLocalFile();
    return TintCard {Tint::shelf, 14,
        VStack(12, HorizontalAlignment::leading,
            {
                CardHeader {QStringLiteral("tray.full"), QStringLiteral("Shelf"),
                    QStringLiteral("Screenshots and files land here. Drag them anywhere."), Tint::shelf, actions},
                app.screenshotAccessDenied.get() ? HStack(8,
                    {
                        Image::system(QStringLiteral("exclamationmark.triangle")).foregroundColor(Tint::shelf),
                        Text(accessNotice(folder, app.screenshotFolderMissing.get()))
                            .font(Typography::caption())
                            .foregroundColor(Palette::notchInk),
                    })
                                                 : EmptyView(),
                content,
            })};
}

} // namespace ostrel
