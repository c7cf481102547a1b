// The General, Capture and Permissions pages in the main window's root, on the offscreen platform.
#include "MainWindowTests/MainWindowTesting.h"
#include "ModelFixture.h"

#include "Ostrel/Features/MainWindow/AppRootView.h"
#include "Ostrel/Features/MainWindow/Sidebar.h"
#include "Ostrel/Features/Settings/Permissions/Permissions.h"
#include "Ostrel/Infrastructure/System/StoredUserDefaults.h"
#include "OstrelCore/Support/UserFolders.h"
#include "ViewKit/StoredDefaults.h"

#include <QComboBox>
#include <QDir>

using namespace ostrel;
using namespace viewkit;
using namespace modeltest;
using namespace mainwindowtest;
using Accessibility = platform::PermissionProbe::Accessibility;

namespace {

class SettingsPagesTest : public ModelTest {
protected:
    SettingsPagesTest() { build(); }

    std::unique_ptr<Shown> show(AppPage page)
    {
        model->appPage = page;
        AppModel* m = model.get();
        StoredDefaults* d = &stored;
        auto shown = std::make_unique<Shown>(
            [m, d] { return View(AppRootView {m}).environment<StoredDefaultsKey>(d); }, QSize(1080, 900));
        EXPECT_TRUE(shown->showsSoon(title(page)));
        return shown;
    }
    static void tapSwitch(Shown& shown, const QString& title)
    {
        const Element* toggle = shown.driver.root().findAccessibilityLabel(title);
        ASSERT_TRUE(toggle) << title.toStdString();
        shown.driver.tap(*toggle);
        shown.view.layoutNow();
    }
    // What the switch titled `title` shows: "on" or "off".
    static QString switchShows(Shown& shown, const QString& title)
    {
        shown.view.layoutNow();
        const Element* toggle = shown.driver.root().findAccessibilityLabel(title);
        const Element* valued
            = toggle ? toggle->find([](const Element& e) { return !e.info->accessibilityValue.isEmpty(); }) : nullptr;
        return valued ? valued->info->accessibilityValue : QString();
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
    static QColor sidebarOf(AppTheme theme)
    {
        const ThemePalette p = palette(theme, AccentColor::ember);
        return p.sidebar.resolve(p.isDark ? ColorScheme::dark : ColorScheme::light);
    }
    QString storedText(const char* key)
    {
        return platform.userDefaults.string(QString::fromLatin1(key)).value_or(QString());
    }

    StoredUserDefaults stored {platform.userDefaults};
};

TEST_F(SettingsPagesTest, ThemeSwatchesAndAccentDotsReThemeTheWindowAtOnce)
{
    const auto shown = show(AppPage::general);
    ASSERT_EQ(sidebarFill(*shown), sidebarOf(AppTheme::graphite));
    shown->driver.tap(*shown->find(QStringLiteral("Cream")));
    EXPECT_EQ(storedText(appThemeKey), QStringLiteral("cream"));
    EXPECT_TRUE(waitUntil([&] { return sidebarFill(*shown) == sidebarOf(AppTheme::cream); }));

    // The same swatch again writes the same name and changes nothing.
    shown->driver.tap(*shown->find(QStringLiteral("Cream")));
    EXPECT_EQ(storedText(appThemeKey), QStringLiteral("cream"));
    EXPECT_EQ(sidebarFill(*shown), sidebarOf(AppTheme::cream));

    const Element* ocean
        = shown->driver.root().find([](const Element& e) { return e.info->help == QStringLiteral("Ocean"); });
    ASSERT_TRUE(ocean);
    shown->driver.tap(*ocean);
    EXPECT_EQ(storedText(accentColorKey), QStringLiteral("ocean"));
}

TEST_F(SettingsPagesTest, TheLoginSwitchShowsTheRegistrationAndKeepsTheUsersChoice)
{
    const auto shown = show(AppPage::general);
    const QString login = QStringLiteral("Open at login");
    // Changes are written beside the event loop; a reading asked after one ends after it.
    const auto written = [&] { return waitFor(platform.services().loginItem().refresh()); };
    tapSwitch(*shown, login);
    EXPECT_EQ(switchShows(*shown, login), QStringLiteral("on")) << "the switch moves at once";
    ASSERT_TRUE(written());
    EXPECT_TRUE(platform.loginItem.enabled);
    EXPECT_TRUE(model->settings.untracked().openAtLogin);

    tapSwitch(*shown, login);
    ASSERT_TRUE(written());
    EXPECT_FALSE(platform.loginItem.enabled);
    EXPECT_FALSE(model->settings.untracked().openAtLogin);
    EXPECT_EQ(switchShows(*shown, login), QStringLiteral("off"));

    // A registration that fails turns the switch back off once it has failed, and leaves the
    // choice on for the next start.
    platform.loginItem.failure = QStringLiteral("no autostart folder");
    tapSwitch(*shown, login);
    ASSERT_TRUE(written());
    EXPECT_TRUE(waitUntil([&] { return switchShows(*shown, login) == QStringLiteral("off"); }));
    EXPECT_TRUE(model->settings.untracked().openAtLogin);
    tapSwitch(*shown, login);
    EXPECT_TRUE(model->settings.untracked().openAtLogin)
        << "the switch still showed off, so the tap asks for it on again";
}

TEST_F(SettingsPagesTest, BreakSubtitleShowsTheStoredMinutesEvenOffThePickersList)
{
    model->updateSettings([](AppSettings& s) { s.breakAfterMinutes = 100; });
    const auto shown = show(AppPage::general);
    EXPECT_TRUE(shown->find(QStringLiteral("A nudge when you've worked 1h 40m without a break.")));
    model->updateSettings([](AppSettings& s) { s.breakAfterMinutes = 45; });
    EXPECT_TRUE(shown->showsSoon(QStringLiteral("A nudge when you've worked 45m without a break.")));
}

struct ShortcutCase {
    ClipboardShortcut shortcut;
    bool keysHeard;
    const char* subtitle;
};

TEST_F(SettingsPagesTest, ShortcutSubtitleFollowsTheShortcutAndTheDesktop)
{
    const auto shown = show(AppPage::capture);
    for (const ShortcutCase& c : {
             ShortcutCase {ClipboardShortcut::doubleCommandV, false,
                 "Needs the X server's XInput 2.1 extension. A single Ctrl+V still pastes."},
             ShortcutCase {ClipboardShortcut::doubleCommandV, true,
                 "A quick second Ctrl+V opens your history, and the app in front pastes a second time."},
             ShortcutCase {ClipboardShortcut::commandShiftV, false, "Terminals use Shift+Ctrl+V to paste."},
             ShortcutCase {ClipboardShortcut::off, false, "Open your history from the notch instead."},
         }) {
        platform.keyEvents.available = c.keysHeard;
        model->updateSettings([&](AppSettings& s) { s.clipboardShortcut = ClipboardShortcut::controlOptionV; });
        model->updateSettings([&](AppSettings& s) { s.clipboardShortcut = c.shortcut; });
        EXPECT_TRUE(shown->showsSoon(QString::fromUtf8(c.subtitle))) << c.subtitle;
    }
}

// Out of the box the shortcut is a chord the desktop gives Tavrin alone; the two chords that are the
// same keys here are one choice, whichever of them is stored.
TEST_F(SettingsPagesTest, TheShortcutPickerOffersEachSetOfKeysOnce)
{
    EXPECT_EQ(model->settings.untracked().clipboardShortcut, ClipboardShortcut::optionCommandV);
    const auto shown = show(AppPage::capture);
    const auto picker = [&] {
        shown->view.layoutNow();
        const Element* found = shown->driver.root().findAccessibilityLabel(QStringLiteral("Open from anywhere"));
        return found ? qobject_cast<QComboBox*>(shown->view.hostedWidget(*found)) : nullptr;
    };
    ASSERT_TRUE(picker());
    QStringList choices;
    for (int i = 0; i < picker()->count(); ++i)
        choices << picker()->itemText(i);
    EXPECT_EQ(choices,
        (QStringList {QStringLiteral("Double-tap Ctrl+V"), QStringLiteral("Shift+Ctrl+V"), QStringLiteral("Ctrl+Alt+V"),
            QStringLiteral("Off")}));
    EXPECT_EQ(picker()->currentText(), QStringLiteral("Ctrl+Alt+V"));
    EXPECT_TRUE(shown->showsSoon(QStringLiteral("Works everywhere.")));

    model->updateSettings([](AppSettings& s) { s.clipboardShortcut = ClipboardShortcut::controlOptionV; });
    shown->driver.wait(0);
    EXPECT_EQ(picker()->currentText(), QStringLiteral("Ctrl+Alt+V"));
    model->updateSettings([](AppSettings& s) { s.clipboardShortcut = ClipboardShortcut::doubleCommandV; });
    shown->driver.wait(0);
    EXPECT_EQ(picker()->currentText(), QStringLiteral("Double-tap Ctrl+V"));
}

TEST_F(SettingsPagesTest, ExcludedAppsShowUntilKeepAll)
{
    const auto shown = show(AppPage::capture);
    EXPECT_FALSE(shown->find(QStringLiteral("Not kept from")));
    EXPECT_TRUE(shown->find(QStringLiteral("Every banner, on this computer only, for 30 days.")));

    model->updateSettings([](AppSettings& s) {
        s.notificationExcludedApps = {QStringLiteral("Slack"), QStringLiteral("Mail")};
        s.historyDays = 14;
    });
    ASSERT_TRUE(shown->showsSoon(QStringLiteral("Slack, Mail")));
    EXPECT_TRUE(shown->find(QStringLiteral("Every banner, on this computer only, for 14 days.")));
    shown->driver.tap(*shown->find(QStringLiteral("Keep all")));
    EXPECT_TRUE(model->settings.untracked().notificationExcludedApps.isEmpty());
    EXPECT_TRUE(waitUntil([&] {
        shown->view.layoutNow();
        return !shown->find(QStringLiteral("Not kept from"));
    }));
}

TEST_F(SettingsPagesTest, CaptureSwitchesWriteTheirFields)
{
    const auto shown = show(AppPage::capture);
    EXPECT_TRUE(shown->find(QStringLiteral("Unavailable"))) << "instant screenshots have no Linux counterpart";
    for (const auto& [title, field] : std::vector<std::pair<QString, bool AppSettings::*>> {
             {QStringLiteral("Keep screenshots on the shelf"), &AppSettings::screenshotShelfEnabled},
             {QStringLiteral("Copy screenshots"), &AppSettings::copyScreenshots},
             {QStringLiteral("Clipboard history"), &AppSettings::clipboardHistoryEnabled},
             {QStringLiteral("Paste automatically"), &AppSettings::autoPaste},
             {QStringLiteral("Keep notifications"), &AppSettings::notificationHistoryEnabled},
         }) {
        const bool before = model->settings.untracked().*field;
        tapSwitch(*shown, title);
        EXPECT_EQ(model->settings.untracked().*field, !before) << title.toStdString();
    }
}

TEST_F(SettingsPagesTest, PermissionsPageCountsAndListsWhatIsMissing)
{
    QDir().mkpath(UserFolders::downloads());
    const QString screenshots = home.filePath(QStringLiteral("Pictures/Screenshots"));
    QDir().mkpath(screenshots);
    platform.screenshotLocation.setFolder(screenshots);
    platform.permissionProbe.support = Accessibility::off;
    platform.permissionProbe.microphoneMissing = QStringLiteral("No microphone found: plug one in.");
    const auto shown = show(AppPage::permissions);
    ASSERT_TRUE(shown->showsSoon(QStringLiteral("1 of 6 allowed"))) << "only speech";
    EXPECT_TRUE(shown->find(QStringLiteral("No microphone found: plug one in.")));
    EXPECT_TRUE(shown->find(QStringLiteral("Missing")));
    EXPECT_TRUE(shown->find(QStringLiteral("Allow all")));

    // What changes outside shows within the list's refresh.
    platform.permissionProbe.microphoneMissing.reset();
    EXPECT_TRUE(shown->showsSoon(QStringLiteral("2 of 6 allowed")));

    shown->driver.tap(*shown->find(QStringLiteral("Allow all")));
    EXPECT_TRUE(shown->showsSoon(QStringLiteral("Asking\u2026")));
    EXPECT_TRUE(shown->showsSoon(QStringLiteral("Everything's allowed")));
    EXPECT_FALSE(shown->find(QStringLiteral("Allow all")));
}

} // namespace
