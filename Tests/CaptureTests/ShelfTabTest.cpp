// The shelf tab on the real model, and both tabs rendered for people to look at.
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/Features/Clipboard/ClipboardTab.h"
#include "Ostrel/Features/Shelf/ShelfTab.h"
#include "OstrelTests/ModelFixture.h"
#include "ViewKit/Element.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewDriver.h"
#include "ViewKit/ViewHost.h"

#include "Support/EventLoop.h"

#include <QDir>
#include <QImage>

namespace {

using namespace modeltest;
using viewkit::Element;

class ShelfTabTest : public ModelTest {
protected:
    ShelfTabTest() { build().start(); }

    QString picture(const QString& name, Qt::GlobalColor colour = Qt::darkCyan) const
    {
        QImage image(320, 200, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = home.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    void shelve(const QString& name, bool pinned = false)
    {
        clock.advance(60);
        ASSERT_TRUE(waitFor(model->screenshotDetected(picture(name), ostrel::ShelfKind::screenshot)));
        if (pinned)
            model->shelf().setPinned(model->shelfItems.untracked().first().id, true);
        model->shelfItems = model->shelf().items();
    }

    void show()
    {
        view = std::make_unique<viewkit::HostingView>([this] {
            return viewkit::View(ostrel::ShelfTab {*model, [this] { ++closed; }});
        });
        view->resize(760, 260);
        view->show();
        view->layoutNow();
        driver = std::make_unique<viewkit::ViewDriver>(*view);
    }

    // The list changes asked for are stored, shown and laid out.
    void listShown()
    {
        settleListChanges();
        driver->wait(0);
    }
    const Element* find(const QString& name) { return driver->find(name); }
    QStringList names() const
    {
        QStringList list;
        for (const ostrel::ShelfItem& item : model->shelfItems.untracked())
            list.append(item.name);
        return list;
    }

    int closed = 0;
    std::unique_ptr<viewkit::HostingView> view;
    std::unique_ptr<viewkit::ViewDriver> driver;
};

TEST_F(ShelfTabTest, AnEmptyShelfShowsTheHintAndNoButtons)
{
    show();
    EXPECT_NE(driver->root().findSymbol(QStringLiteral("camera.viewfinder")), nullptr);
    EXPECT_NE(find(QStringLiteral("Press Print Screen to take a screenshot, or drop files here")), nullptr);
    EXPECT_EQ(find(QStringLiteral("AirDrop all")), nullptr);
    EXPECT_EQ(find(QStringLiteral("Clear")), nullptr);
}

TEST_F(ShelfTabTest, ClearKeepsPinnedItemsAndAirDropSaysItIsMissing)
{
    shelve(QStringLiteral("Screenshot 1.png"), true);
    shelve(QStringLiteral("Screenshot 2.png"));
    shelve(QStringLiteral("Screenshot 3.png"));
    show();
    driver->tap(*find(QStringLiteral("Clear")));
    listShown();
    EXPECT_EQ(names(), QStringList {QStringLiteral("Screenshot 1.png")});

    driver->tap(*find(QStringLiteral("AirDrop all")));
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(model->peek.untracked());
    EXPECT_TRUE(model->peek.untracked()->is<ostrel::Peek::Message>());
}

TEST_F(ShelfTabTest, AHoveredTileOffersItsActions)
{
    shelve(QStringLiteral("Screenshot pinned.png"), true);
    shelve(QStringLiteral("Screenshot loose.png"));
    show();
    // The pinned tile wears its badge until the pointer comes.
    EXPECT_NE(driver->root().findSymbol(QStringLiteral("pin.fill")), nullptr);

    driver->hover(*find(QStringLiteral("Screenshot pinned.png")));
    for (const char* label : {"Copy", "AirDrop", "Show in Folder", "Unpin", "Remove from shelf"})
        EXPECT_NE(find(QLatin1String(label)), nullptr) << label;

    driver->tap(*find(QStringLiteral("Copy")));
    EXPECT_TRUE(platform.pasteboard.types().contains(QStringLiteral("text/uri-list")));
    EXPECT_EQ(model->peek.untracked(), ostrel::Peek {ostrel::Peek::Copied {ostrel::ClipboardKind::file}});

    driver->hover(*find(QStringLiteral("Screenshot pinned.png")));
    driver->tap(*find(QStringLiteral("Show in Folder")));
    EXPECT_EQ(platform.workspace.revealed, QStringList {model->shelfItems.untracked().first().filePath});

    driver->hover(*find(QStringLiteral("Screenshot pinned.png")));
    driver->tap(*find(QStringLiteral("Unpin")));
    listShown();
    EXPECT_EQ(names(), (QStringList {QStringLiteral("Screenshot loose.png"), QStringLiteral("Screenshot pinned.png")}));

    driver->hover(*find(QStringLiteral("Screenshot loose.png")));
    driver->tap(*find(QStringLiteral("Remove from shelf")));
    listShown();
    EXPECT_EQ(names(), QStringList {QStringLiteral("Screenshot pinned.png")});
}

TEST_F(ShelfTabTest, TheAccessNoticeNamesTheFolderAndSaysWhetherItIsMissingOrClosed)
{
    const QString desktop = home.filePath(QStringLiteral("Desktop"));
    for (const auto& [folder, missing, notice] : {
             std::tuple {std::optional(desktop), false, QStringLiteral("Tavrin isn't allowed to read Desktop.")},
             std::tuple {std::optional<QString>(), false,
                 QStringLiteral("Tavrin isn't allowed to read your screenshots folder.")},
             std::tuple {
                 std::optional(desktop), true, QStringLiteral("Your screenshots folder, Desktop, doesn't exist yet.")},
             std::tuple {std::optional<QString>(), true, QStringLiteral("Your screenshots folder doesn't exist yet.")},
         })
        EXPECT_EQ(ostrel::ShelfTab::accessNotice(folder, missing), notice);

    model->screenshotAccessDenied = true;
    model->screenshotFolder = QUrl::fromLocalFile(desktop);
    show();
    EXPECT_NE(find(QStringLiteral("Tavrin isn't allowed to read Desktop.")), nullptr);
    model->screenshotFolderMissing = true;
    driver->wait(0);
    EXPECT_NE(find(QStringLiteral("Your screenshots folder, Desktop, doesn't exist yet.")), nullptr);
}

// Both tabs as the notch shows them, in both themes, under build/gallery.
TEST_F(ShelfTabTest, Gallery)
{
    shelve(QStringLiteral("Screenshot 2026-03-10 at 09.41.12.png"), true);
    shelve(QStringLiteral("Quarterly planning notes with a rather long file name.png"));
    ASSERT_TRUE(waitFor(model->clipboardCaptured(
        ostrel::ClipboardContent::text(QStringLiteral("Meet at the north entrance at 5")), QStringLiteral("Mail"))));
    clock.advance(30);
    ASSERT_TRUE(waitFor(model->clipboardCaptured(
        ostrel::ClipboardContent::link(QStringLiteral("https://example.org/roadmap")), QStringLiteral("Firefox"))));
    clock.advance(30);
    ASSERT_TRUE(waitFor(model->clipboardCaptured(
        ostrel::ClipboardContent::files({home.filePath(QStringLiteral("Report.pdf"))}), QStringLiteral("Files"))));
    model->screenshotAccessDenied = true;
    model->screenshotFolder = QUrl::fromLocalFile(home.filePath(QStringLiteral("Pictures/Screenshots")));

    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    QDir().mkpath(folder);
    for (const auto scheme : {viewkit::ColorScheme::light, viewkit::ColorScheme::dark}) {
        const QString theme = scheme == viewkit::ColorScheme::light ? QStringLiteral("light") : QStringLiteral("dark");
        const struct {
            QString name;
            viewkit::View view;
            QSizeF size;
        } tabs[] = {
            {QStringLiteral("capture-clipboard-tab"), ostrel::ClipboardTab {*model}, QSizeF(620, 300)},
            {QStringLiteral("capture-shelf-tab"), ostrel::ShelfTab {*model}, QSizeF(620, 280)},
        };
        for (const auto& tab : tabs) {
            const viewkit::Rendering shot
                = viewkit::render(tab.view.padding(10).background(viewkit::ColorView(ostrel::Palette::notchInverse)),
                    viewkit::RenderOptions {tab.size, 2, scheme});
            ASSERT_FALSE(shot.image.isNull());
            EXPECT_TRUE(shot.image.save(folder + u'/' + tab.name + u'-' + theme + QStringLiteral(".png")));
        }
    }
}

} // namespace
