// The welcome flow's two steps, offscreen: the name step stores the name and the finished flag,
// the permission step ends the flow.
#include "MainWindowTests/MainWindowTesting.h"
#include "ModelFixture.h"

#include "Ostrel/Features/Settings/Permissions/PermissionRow.h"
#include "Ostrel/Features/Settings/Permissions/Permissions.h"
#include "Ostrel/Features/Settings/Welcome/WelcomeView.h"
#include "OstrelCore/Support/UserFolders.h"
#include "ViewKit/ScrollView.h"

#include <QDir>

using namespace ostrel;
using namespace viewkit;
using namespace modeltest;
using namespace mainwindowtest;

namespace {

class WelcomeViewTest : public ModelTest {
protected:
    WelcomeViewTest() { build(); }

    std::unique_ptr<Shown> show()
    {
        AppModel* m = model.get();
        int* ended = &doneCalls;
        auto shown = std::make_unique<Shown>(
            [m, ended] {
                return View(WelcomeView {m, [ended] { ++*ended; }});
            },
            QSize(int(WelcomeView::width), int(WelcomeView::height)));
        EXPECT_TRUE(shown->showsSoon(QStringLiteral("What should I call you?")));
        return shown;
    }
    AppSettings stored() { return SettingsStore(*db, clock, secrets).loadSettings(); }

    int doneCalls = 0;
};

TEST_F(WelcomeViewTest, ReturnStoresTheTrimmedNameAndShowsThePermissionStep)
{
    const auto shown = show();
    const Element* field = shown->driver.root().findKind(QStringLiteral("TextField"));
    ASSERT_TRUE(field);
    shown->driver.type(*field, QStringLiteral("  Ada Lovelace  "));
    shown->driver.pressKey(Qt::Key_Return);
    ASSERT_TRUE(shown->showsSoon(QStringLiteral("Allow Tavrin to help")));
    EXPECT_EQ(model->settings.untracked().userName, QStringLiteral("Ada Lovelace"));
    EXPECT_TRUE(model->settings.untracked().welcomeCompleted);
    EXPECT_EQ(stored().userName, QStringLiteral("Ada Lovelace")) << "stored before the permission step";
    EXPECT_TRUE(stored().welcomeCompleted);
    EXPECT_EQ(doneCalls, 0);

    // The statuses are read beside the event loop; the list settles once they are in.
    ASSERT_TRUE(waitUntil([&] { return !model->permissions().statuses().untracked().empty(); }));
    runFor(50);
    shown->driver.tap(*shown->find(QStringLiteral("Skip for now")));
    EXPECT_EQ(doneCalls, 1);
}

TEST_F(WelcomeViewTest, StartWithAnEmptyFieldStillFinishesTheNameStep)
{
    model->updateSettings([](AppSettings& s) { s.userName = QStringLiteral("Old name"); });
    const auto shown = show();
    shown->driver.tap(*shown->find(QStringLiteral("Start")));
    ASSERT_TRUE(shown->showsSoon(QStringLiteral("Allow Tavrin to help")));
    EXPECT_EQ(stored().userName, QString());
    EXPECT_TRUE(stored().welcomeCompleted);
}

TEST_F(WelcomeViewTest, ThePermissionStepEndsWithStartOnceEverythingIsAllowed)
{
    const QString screenshots = home.filePath(QStringLiteral("Pictures/Screenshots"));
    QDir().mkpath(screenshots);
    QDir().mkpath(UserFolders::downloads());
    platform.screenshotLocation.setFolder(screenshots);
    platform.permissionProbe.support = platform::PermissionProbe::Accessibility::off;
    const auto shown = show();
    shown->driver.tap(*shown->find(QStringLiteral("Start")));
    ASSERT_TRUE(shown->showsSoon(QStringLiteral("2 of 6 allowed")));
    EXPECT_TRUE(shown->find(QStringLiteral("Skip for now")));
    EXPECT_TRUE(shown->find(QStringLiteral("For Accessibility, Allow switches on the desktop's accessibility support; "
                                           "a missing service is named in its row.")));

    shown->driver.tap(*shown->find(QStringLiteral("Allow all")));
    ASSERT_TRUE(shown->showsSoon(QStringLiteral("6 of 6 allowed")));
    EXPECT_TRUE(shown->find(QStringLiteral("Done")));
    EXPECT_FALSE(shown->find(QStringLiteral("Skip for now")));
    EXPECT_TRUE(shown->showsSoon(QStringLiteral("Start using Tavrin")));
    shown->driver.pressKey(Qt::Key_Return);
    EXPECT_EQ(doneCalls, 1);
}

TEST_F(WelcomeViewTest, WhenOnlyMissingServicesAreLeftTheStepOffersToGoOnInsteadOfAllowAll)
{
    const QString screenshots = home.filePath(QStringLiteral("Pictures/Screenshots"));
    QDir().mkpath(screenshots);
    QDir().mkpath(UserFolders::downloads());
    platform.screenshotLocation.setFolder(screenshots);
    platform.userDefaults.setValue(QString::fromLatin1(Permissions::askedFoldersKey),
        QStringList {QStringLiteral("screenshots"), QStringLiteral("downloads")});
    platform.loginItem.enabled = true;
    platform.permissionProbe.support = platform::PermissionProbe::Accessibility::missing;
    platform.speechEngine.available = false;
    const auto shown = show();
    shown->driver.tap(*shown->find(QStringLiteral("Start")));
    ASSERT_TRUE(shown->showsSoon(QStringLiteral("4 of 6 allowed")));
    EXPECT_FALSE(shown->find(QStringLiteral("Allow all")));
    EXPECT_FALSE(shown->find(QStringLiteral("Switched accessibility on but a text field still isn't read? Restart "
                                            "that application: applications join the accessibility bus when they "
                                            "start.")))
        << "the switch is not what is in the way";
    ASSERT_TRUE(shown->find(QStringLiteral("Continue")));
    shown->driver.pressKey(Qt::Key_Return);
    EXPECT_EQ(doneCalls, 1);
}

TEST_F(WelcomeViewTest, ThePermissionStepKeepsItsButtonsAndLastHintInTheWindowAndScrollsItsList)
{
    // Everything missing, each with a reason that wraps: the step is taller than the name step.
    platform.permissionProbe.support = platform::PermissionProbe::Accessibility::missing;
    platform.permissionProbe.microphoneMissing = QStringLiteral(
        "No microphone found: plug one in, and check that the sound server (PulseAudio or PipeWire) runs.");
    platform.screenshotLocation.setFolder(home.filePath(QStringLiteral("missing/Screenshots")));
    const auto shown = show();
    shown->driver.tap(*shown->find(QStringLiteral("Start")));
    ASSERT_TRUE(shown->showsSoon(QStringLiteral("Allow all")));
    ASSERT_TRUE(waitUntil([&] { return !model->permissions().statuses().untracked().empty(); }));
    runFor(50);
    EXPECT_EQ(shown->view.fittingSize(), QSize(int(WelcomeView::width), int(WelcomeView::height)))
        << "the window's size whatever the reasons";

    const struct {
        const char* screen;
        int height;
    } cases[] = {
        {"room for the whole window", int(WelcomeView::height)},
        // 1080 pixels at twice the scale, less a panel and the title bar.
        {"a short screen", 470},
    };
    for (const auto& c : cases) {
        shown->view.resize(int(WelcomeView::width), c.height);
        shown->view.layoutNow();
        const Element* allowAll = shown->find(QStringLiteral("Allow all"));
        ASSERT_TRUE(allowAll) << c.screen;
        EXPECT_LE(allowAll->frame().bottom(), c.height - 44 + 0.5)
            << c.screen << ": the buttons sit inside the padding";
        const Element* hint = shown->find(QStringLiteral(
            "For Accessibility, Allow switches on the desktop's accessibility support; a missing service is named in "
            "its row."));
        ASSERT_TRUE(hint) << c.screen;
        EXPECT_LE(hint->frame().bottom(), c.height - 44 + 0.5) << c.screen << ": and so does the last hint";
        const Element* list = shown->driver.root().findKind(QStringLiteral("ScrollView"));
        ASSERT_TRUE(list) << c.screen;
        const std::optional<ScrollOffset> scroll = scrollOffset(*list);
        ASSERT_TRUE(scroll) << c.screen;
        EXPECT_GT(scroll->maximum, 0) << c.screen << ": the rows that do not fit scroll into view";
        EXPECT_LT(list->frame().bottom(), allowAll->frame().top()) << c.screen;
    }
}

// The Accessibility row names the clipboard keys the settings hold, as the settings name them.
TEST(PermissionRowReason, NamesTheChosenClipboardKeys)
{
    const std::pair<ClipboardShortcut, const char*> cases[] = {
        {ClipboardShortcut::optionCommandV, "Hold-to-talk, Ctrl+Alt+V, auto-paste and per-tab details"},
        {ClipboardShortcut::doubleCommandV, "Hold-to-talk, double-tap Ctrl+V, auto-paste and per-tab details"},
        {ClipboardShortcut::commandShiftV, "Hold-to-talk, Shift+Ctrl+V, auto-paste and per-tab details"},
        {ClipboardShortcut::off, "Hold-to-talk, auto-paste and per-tab details"},
    };
    for (const auto& [shortcut, reason] : cases)
        EXPECT_EQ(PermissionRow::reason(Permissions::Kind::accessibility, shortcut), QString::fromUtf8(reason));
}

} // namespace
