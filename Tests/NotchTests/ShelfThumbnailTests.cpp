// Shelf pictures and application icons: the thumbnailer's picture once it comes, the icon until
// then and for files it cannot picture, a drag that keeps the panel open, and icons asked once.
#include "Ostrel/DesignSystem/AppIconStore.h"
#include "Ostrel/Features/Notch/AppIcons.h"
#include "Ostrel/Features/Notch/ShelfThumbnail.h"
#include "Ostrel/Infrastructure/FileSystem/ThumbnailCache.h"
#include "OstrelCore/Web/HTTPClient.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "ViewKit/Element.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/Text.h"
#include "ViewKit/ViewHost.h"

#include "NotchFixture.h"
#include "Support/EventLoop.h"

#include <QDir>
#include <QIcon>
#include <QMimeData>
#include <QPixmap>

using namespace ostrel;
using namespace viewkit;
using ShelfPicture = notchtest::NotchTest;

namespace {

QImage filled(QColor colour, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

} // namespace

TEST_F(ShelfPicture, ShowsTheFileIconUntilThePictureComesAndKeepsItForFilesWithoutOne)
{
    const QString photo = home.filePath(QStringLiteral("photo.png"));
    const QString folder = home.filePath(QStringLiteral("Folder"));
    QDir().mkpath(folder);
    filled(Qt::red, 40).save(photo);
    platform.workspace.icons.insert(photo, QIcon(QPixmap::fromImage(filled(Qt::blue, 128))));
    platform.workspace.icons.insert(folder, QIcon(QPixmap::fromImage(filled(Qt::yellow, 128))));
    platform.thumbnails.setThumbnail(photo, {filled(Qt::green, 64), false});
    platform.thumbnails.setThumbnail(folder, {filled(Qt::magenta, 64), true});

    for (const auto& [path, expected] : {std::pair {photo, QColor(Qt::green)}, {folder, QColor(Qt::yellow)}}) {
        ShelfItem item;
        item.filePath = path;
        item.name = QFileInfo(path).fileName();
        HostingView view([&] { return View(ShelfThumbnail {item, notch()}); });
        view.resize(120, 120);
        view.show();
        EXPECT_TRUE(waitUntil([&] {
            view.layoutNow();
            const QImage shown = view.grab().toImage();
            return shown.pixelColor(60, 60) == expected;
        })) << path.toStdString();
        EXPECT_EQ(view.helpAt(QPointF(60, 60)), QStringLiteral("Drag to use ") + item.name);
    }
    // Each picture is made for the size it is shown at, in this screen's pixels.
    EXPECT_EQ(platform.thumbnails.requested,
        (QList<std::pair<QString, QSize>> {
            {photo, ThumbnailCache::pixels(QSizeF(120, 120))}, {folder, ThumbnailCache::pixels(QSizeF(120, 120))}}));
}

TEST_F(ShelfPicture, DraggingAnItemOutKeepsThePanelOpenEvenWhenItsFileIsGone)
{
    ShelfItem item;
    item.filePath = home.filePath(QStringLiteral("gone.txt"));
    item.name = QStringLiteral("gone.txt");
    notch().open(NotchTab::shelf);
    HostingView view([&] { return View(ShelfThumbnail {item, notch()}); });
    view.resize(100, 100);
    const std::unique_ptr<QMimeData> data
        = view.dragData(*view.root().find([](const Element& e) { return !e.info->help.isEmpty(); }));
    EXPECT_TRUE(notch().dragging);
    EXPECT_TRUE(!data || data->urls().isEmpty()) << "nothing to carry";
    platform.globalPointer.held = Qt::LeftButton;
    notch().hoverChanged(false);
    steps.advance(1);
    EXPECT_EQ(mode(), NotchMode::open());
}

TEST(AppIconsCache, AsksTheDesktopOncePerPathAndGivesTheGearWithoutOne)
{
    platform::FakeWorkspace workspace;
    const QString path = QStringLiteral("/usr/share/applications/org.example.Editor.desktop");
    const auto colourOf = [&](const std::optional<QString>& bundlePath) {
        const Rendering shown = render(
            AppIcons::icon(workspace, bundlePath).resizable().frame(20, 20), RenderOptions {QSizeF(20, 20), 1});
        return shown.image.pixelColor(10, 10);
    };
    workspace.icons.insert(path, QIcon(QPixmap::fromImage(filled(Qt::blue, 128))));
    EXPECT_EQ(colourOf(path), QColor(Qt::blue));
    // The desktop's icon changes: the process keeps the first it got for that path.
    workspace.icons.insert(path, QIcon(QPixmap::fromImage(filled(Qt::red, 128))));
    EXPECT_EQ(colourOf(path), QColor(Qt::blue));
    EXPECT_EQ(colourOf(QStringLiteral("/usr/share/applications//org.example.Editor.desktop")), QColor(0, 0, 0, 0))
        << "another spelling is another entry, asked afresh";
    const Rendering gear = render(AppIcons::icon(workspace, std::nullopt), RenderOptions {QSizeF(20, 20), 1});
    EXPECT_NE(gear.root().findSymbol(QStringLiteral("gearshape.2")), nullptr);
}

// A view that shows an application's icon through either reader asks again, once, after each
// announcement that the workspace may answer otherwise, and finds the icon that arrived.
TEST(AppIconsCache, BothReadersAskAgainOnceWhenTheWorkspaceAnnouncesIcons)
{
    const struct {
        const char* announcement;
        void (platform::Workspace::*signal)();
    } cases[] = {
        {"icons found", &platform::Workspace::iconsChanged},
        {"installed applications changed", &platform::Workspace::installedApplicationsChanged},
    };
    for (const auto& c : cases) {
        platform::FakeWorkspace workspace;
        HTTPClient http;
        AppIconStore store(workspace, http, {});
        const QString path = QStringLiteral("/usr/share/applications/org.example.Viewer.desktop");
        ViewHost host([&] {
            return View(HStack(0,
                {AppIcons::icon(workspace, path).resizable().frame(20, 20),
                    store.icon(QStringLiteral("Viewer"), path) ? View(Text(QStringLiteral("store has it")))
                                                               : View(EmptyView())}));
        });
        host.layout(QSizeF(100, 20));
        EXPECT_EQ(host.root()->findText(QStringLiteral("store has it")), nullptr) << c.announcement;
        const int evaluations = host.evaluations();

        workspace.icons.insert(path, QIcon(QPixmap::fromImage(filled(Qt::blue, 128))));
        host.updateNow();
        EXPECT_EQ(host.evaluations(), evaluations) << c.announcement << ": nothing was announced yet";
        (workspace.*c.signal)();
        host.updateNow();
        EXPECT_EQ(host.evaluations(), evaluations + 1) << c.announcement;
        EXPECT_NE(host.root()->findText(QStringLiteral("store has it")), nullptr) << c.announcement;
        EXPECT_EQ(AppIcons::fileIcon(workspace, path, 20).pixelColor(10, 10), QColor(Qt::blue)) << c.announcement;
    }
}
