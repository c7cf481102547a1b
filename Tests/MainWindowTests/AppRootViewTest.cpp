// The window's root: the stored theme and accent, the sidebar's status and rows, the page switch,
// and the About page.
#include "MainWindowTesting.h"
#include "ModelFixture.h"

#include "Ostrel/Features/About/AboutPage.h"
#include "Ostrel/Features/About/AppInfo.h"
#include "Ostrel/Features/MainWindow/AppRootView.h"
#include "Ostrel/Features/MainWindow/MainWindow.h"
#include "Ostrel/Features/Settings/GeneralPage.h"
#include "Ostrel/DesignSystem/ThemeBackground.h"
#include "ViewKit/HostingWindow.h"
#include "Ostrel/Features/MainWindow/Sidebar.h"
#include "Ostrel/Infrastructure/System/StoredUserDefaults.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "ViewKit/StoredDefaults.h"

using namespace ostrel;
using namespace viewkit;
using namespace modeltest;
using namespace mainwindowtest;

namespace {

class AppRootViewTest : public ModelTest {
protected:
    AppRootViewTest() { build().start(); }

    std::unique_ptr<Shown> show()
    {
        AppModel* m = model.get();
        StoredDefaults* d = &stored;
        return std::make_unique<Shown>(
            [m, d] { return View(AppRootView {m}).environment<StoredDefaultsKey>(d); }, QSize(1080, 740));
    }
    // The colour the sidebar column is filled with.
    static QColor sidebarFill(Shown& shown)
    {
        shown.view.layoutNow();
        const Element* fill = shown.driver.root().find([](const Element& e) {
            return e.info.fill && qFuzzyCompare(e.frame().width(), Sidebar::width) && e.frame().height() > 600;
        });
        return fill ? fill->fillColor() : QColor();
    }
    static QColor expected(AppTheme theme)
    {
        const ThemePalette p = palette(theme, AccentColor::ember);
        return p.sidebar.resolve(p.isDark ? ColorScheme::dark : ColorScheme::light);
    }

    StoredUserDefaults stored {platform.userDefaults};
};

TEST_F(AppRootViewTest, ReThemesAtOnceWhenTheStoredThemeChanges)
{
    const auto shown = show();
    EXPECT_EQ(sidebarFill(*shown), expected(AppTheme::graphite)) << "graphite without a stored theme";

    platform.userDefaults.setValue(QString::fromLatin1(appThemeKey), QStringLiteral("cream"));
    EXPECT_TRUE(waitUntil([&] { return sidebarFill(*shown) == expected(AppTheme::cream); }));

    // A name that is no theme draws graphite and stays as it is.
    platform.userDefaults.setValue(QString::fromLatin1(appThemeKey), QStringLiteral("neon"));
    platform.userDefaults.setValue(QString::fromLatin1(accentColorKey), QStringLiteral("plaid"));
    EXPECT_TRUE(waitUntil([&] { return sidebarFill(*shown) == expected(AppTheme::graphite); }));
    EXPECT_EQ(platform.userDefaults.string(QString::fromLatin1(appThemeKey)), QStringLiteral("neon"));
    EXPECT_EQ(platform.userDefaults.string(QString::fromLatin1(accentColorKey)), QStringLiteral("plaid"));
}

TEST_F(AppRootViewTest, TheWindowIsGlassWhereTheDesktopShowsThroughItAndSaysWhatItIs)
{
    using Capability = platform::WindowBackdrop::Capability;
    platform.windowBackdrop.offered = Capability::opaque;
    model->appPage = AppPage::general;
    MainWindow main(*model);
    main.show();
    HostingWindow& window = main.window();
    EXPECT_FALSE(window.testAttribute(Qt::WA_TranslucentBackground)) << "no alpha to clear without a compositor";
    ViewDriver driver(window);
    struct Step {
        Capability desktop;
        const char* theme;
        bool blurred;
        bool frosted;
    };
    // A compositor starts without a blur, one with a blur replaces it, the theme turns light and
    // dark again, and the compositor stops.
    const std::vector<Step> steps = {
        {Capability::opaque, "graphite", false, false},
        {Capability::translucent, "graphite", false, false},
        {Capability::blurred, "graphite", true, true},
        {Capability::blurred, "cream", false, false},
        {Capability::blurred, "slate", true, true},
        {Capability::opaque, "slate", false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.theme) + " on desktop " + std::to_string(int(step.desktop)));
        platform.windowBackdrop.offered = step.desktop;
        emit platform.windowBackdrop.capabilityChanged();
        platform.userDefaults.setValue(QString::fromLatin1(appThemeKey), QString::fromLatin1(step.theme));
        const AppTheme theme = fromString<AppTheme>(QString::fromLatin1(step.theme)).value();
        const QString caption = GeneralPage::themeCaption(theme, step.desktop);
        EXPECT_TRUE(waitUntil([&] {
            window.layoutNow();
            return driver.find(caption) != nullptr;
        })) << caption.toStdString();
        EXPECT_EQ(caption.contains(QStringLiteral("frosted")), step.frosted);
        EXPECT_EQ(platform.windowBackdrop.blurred.contains(window.windowHandle()), step.blurred);
        // Made again with alpha while a compositor runs, without it once it stops; shown throughout.
        EXPECT_EQ(window.testAttribute(Qt::WA_TranslucentBackground), step.desktop != Capability::opaque);
        EXPECT_TRUE(window.isVisible());
        // The glass themes let the desktop show through where it can; nothing else does.
        const ThemePalette shown = ThemeBackground::onBackdrop(palette(theme, AccentColor::ember), step.desktop);
        const QColor fill = window.grab().toImage().pixelColor(300, window.height() - 4);
        EXPECT_EQ(fill.alpha() < 255, shown.glass && shown.glassOpacity < 1) << fill.alpha();
    }
}

TEST_F(AppRootViewTest, RowsSwitchPagesAndOnlyTheCurrentOneIsSelected)
{
    const auto shown = show();
    ASSERT_TRUE(shown->showsSoon(QStringLiteral("Where your time went")));
    const auto selected = [&] {
        QStringList rows;
        for (const AppPage page : allCases<AppPage>) {
            // The row's label and its selection are marks on the same rectangle.
            for (const Element* e = shown->find(title(page)); e && e->frame() == shown->find(title(page))->frame();
                 e = e->parent()) {
                if (e->info->accessibilitySelected) {
                    rows << title(page);
                    break;
                }
            }
        }
        return rows;
    };
    EXPECT_EQ(selected(), QStringList {QStringLiteral("Overview")});

    shown->driver.tap(*shown->find(QStringLiteral("About")));
    EXPECT_EQ(model->appPage.untracked(), AppPage::about);
    EXPECT_EQ(selected(), QStringList {QStringLiteral("About")});
    EXPECT_TRUE(shown->find(QStringLiteral("Version ") + AppInfo::version()));
    EXPECT_FALSE(shown->find(QStringLiteral("Where your time went")));

    // The whole row takes the click, the empty part beside the title too.
    const Element& overview = *shown->find(QStringLiteral("Overview"));
    shown->driver.tap(QPointF(overview.frame().right() - 6, overview.frame().center().y()));
    EXPECT_EQ(model->appPage.untracked(), AppPage::overview);

    // Pages still to come show nothing.
    shown->driver.tap(*shown->find(QStringLiteral("Scripts")));
    EXPECT_EQ(model->appPage.untracked(), AppPage::scripts);
    EXPECT_FALSE(shown->find(QStringLiteral("Where your time went")));
}

TEST_F(AppRootViewTest, ThePageKeepsItsStateUntilItIsLeft)
{
    const auto shown = show();
    ASSERT_TRUE(shown->showsSoon(QStringLiteral("7 days")));
    shown->driver.tap(*shown->find(QStringLiteral("7 days")));
    const auto weekChosen = [&] {
        const Element* segment = shown->find(QStringLiteral("7 days"));
        const Element* button = segment;
        while (button && !button->info->accessibilitySelected && button->parent())
            button = button->parent();
        return button && button->info->accessibilitySelected;
    };
    ASSERT_TRUE(weekChosen());

    // A click on the current page's row changes nothing.
    shown->driver.tap(*shown->find(QStringLiteral("Overview")));
    EXPECT_TRUE(weekChosen());

    // Leaving and coming back starts the page afresh.
    shown->driver.tap(*shown->find(QStringLiteral("About")));
    shown->driver.tap(*shown->find(QStringLiteral("Overview")));
    ASSERT_TRUE(shown->showsSoon(QStringLiteral("7 days")));
    EXPECT_FALSE(weekChosen());
}

TEST_F(AppRootViewTest, TheStatusLineFollowsTheTracker)
{
    leave(10 * 60);
    const auto shown = show();
    ASSERT_TRUE(shown->showsSoon(QStringLiteral("On a break")));
    bringToFront(editor);
    work(80);
    const double active = model->tracker.untracked().current()->activeSeconds;
    EXPECT_TRUE(shown->showsSoon(QStringLiteral("Working \u00b7 ") + compactDuration(active)));
    leave(10 * 60);
    EXPECT_TRUE(shown->showsSoon(QStringLiteral("On a break")));
}

TEST_F(AppRootViewTest, AboutRevealsTheDataFolder)
{
    model->appPage = AppPage::about;
    const auto shown = show();
    ASSERT_TRUE(shown->showsSoon(QStringLiteral("Show")));
    shown->driver.tap(*shown->find(QStringLiteral("Show")));
    EXPECT_EQ(platform.workspace.revealed, QStringList {DatabaseManager::defaultDirectory()});
    EXPECT_TRUE(shown->find(QStringLiteral("Kept in ") + DatabaseManager::defaultDirectory() + u'.'))
        << "the data folder of this home, not the usual one";
}

TEST(AboutPageTest, TheDataFolderIsWrittenFromTheHomeFolder)
{
    for (const auto& [folder, home, text] : {
             std::tuple {"/home/ada/.local/share/Tavrin", "/home/ada", "Kept in ~/.local/share/Tavrin."},
             std::tuple {"/home/ada/data/Tavrin/", "/home/ada/", "Kept in ~/data/Tavrin."},
             std::tuple {"/tmp/demo/.local/share/Tavrin", "/home/ada", "Kept in /tmp/demo/.local/share/Tavrin."},
             std::tuple {"/home/adam/Tavrin", "/home/ada", "Kept in /home/adam/Tavrin."},
         })
        EXPECT_EQ(AboutPage::dataFolderText(QString::fromLatin1(folder), QString::fromLatin1(home)),
            QString::fromLatin1(text));
}

TEST(AppInfoTest, VersionTextFallsBackPartByPart)
{
    EXPECT_EQ(AppInfo::version(QStringLiteral("2.3"), QStringLiteral("45")), QStringLiteral("2.3 (45)"));
    EXPECT_EQ(AppInfo::version(std::nullopt, QStringLiteral("45")), QStringLiteral("1.0 (45)"));
    EXPECT_EQ(AppInfo::version(QStringLiteral("2.3"), std::nullopt), QStringLiteral("2.3 (1)"));
    EXPECT_EQ(AppInfo::version(), QStringLiteral("0.1 (0)")) << "the project's version";
}

} // namespace

TEST_F(AppRootViewTest, APageSwitchRepaintsThePageAndTheRowsAlone)
{
    AppModel* m = model.get();
    StoredDefaults* d = &stored;
    ViewHost host {[m, d] { return View(AppRootView {m}).environment<StoredDefaultsKey>(d); }};
    const QSize size(1080, 740);
    const auto full = [&] {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        host.paint(painter);
        return image;
    };
    host.layout(size);
    QImage shown = full();
    host.takeDirtyRegion();
    const Element* brand = host.root()->findText(QStringLiteral("Tavrin"));
    ASSERT_NE(brand, nullptr);
    const QRect brandFrame = brand->frame().toAlignedRect();

    for (const AppPage page : {AppPage::general, AppPage::notch, AppPage::capture, AppPage::permissions,
             AppPage::advanced, AppPage::about, AppPage::overview}) {
        SCOPED_TRACE(toString(page).toStdString());
        model->appPage = page;
        runFor(50);
        host.layout(size);
        const QRegion dirty = host.takeDirtyRegion();
        EXPECT_FALSE(dirty.intersects(brandFrame)) << "the column around the rows is not drawn again";
        // What the window does: each changed area cleared and painted again over the last frame.
        QPainter painter(&shown);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& area : dirty) {
            painter.fillRect(area, Qt::transparent);
        }
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        host.paint(painter, dirty);
        painter.end();
        EXPECT_EQ(shown, full()) << "the repaint shows what a full one does";
    }
}
