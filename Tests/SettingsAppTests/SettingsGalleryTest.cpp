// Renders the settings pages and the welcome steps to PNGs under build/gallery for people to look
// at, in a light and a dark theme.
#include "MainWindowTests/MainWindowTesting.h"
#include "ModelFixture.h"

#include "Ostrel/Features/Settings/Permissions/Permissions.h"
#include "Ostrel/Features/Settings/Welcome/WelcomeView.h"
#include "OstrelCore/Support/UserFolders.h"

#include <QDir>

using namespace ostrel;
using namespace viewkit;
using namespace modeltest;
using namespace mainwindowtest;

namespace {

class SettingsGallery : public ModelTest, public testing::WithParamInterface<AppTheme> {
protected:
    SettingsGallery()
    {
        build();
        // A desktop with some of everything: a folder that lists, a missing microphone.
        QDir().mkpath(UserFolders::downloads());
        platform.permissionProbe.support = platform::PermissionProbe::Accessibility::off;
        platform.permissionProbe.microphoneMissing = QStringLiteral(
            "No microphone found: plug one in, and check that the sound server (PulseAudio or PipeWire) runs.");
        platform.userDefaults.setValue(
            QString::fromLatin1(Permissions::askedFoldersKey), QStringList {QStringLiteral("downloads")});
        platform.userDefaults.setValue(QString::fromLatin1(appThemeKey), toString(GetParam()));
        model->updateSettings([](AppSettings& s) {
            s.userName = QStringLiteral("Ada");
            s.notificationExcludedApps = {QStringLiteral("Slack"), QStringLiteral("Thunderbird")};
        });
    }
    QString name(const char* screen) const
    {
        const bool dark = palette(GetParam(), AccentColor::ember).isDark;
        return QString::fromLatin1(screen) + (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"));
    }
    void saveWindow(AppPage page, const char* screen, const QString& waitFor, QSize size = QSize(1080, 900))
    {
        model->appPage = page;
        mainwindowtest::saveWindow(model.get(), platform.userDefaults, name(screen), waitFor, size);
    }
};

TEST_P(SettingsGallery, SettingsPages)
{
    saveWindow(AppPage::general, "settings-general", QStringLiteral("Accent color"));
    saveWindow(AppPage::capture, "settings-capture", QStringLiteral("Not kept from"));
    saveWindow(AppPage::permissions, "settings-permissions", QStringLiteral("2 of 6 allowed"));
}

TEST_P(SettingsGallery, NotchAndAdvancedPages)
{
    // Every optional row on: Hinglish with its key row, words, snippets, fixes, a local server.
    model->updateSettings([](AppSettings& s) {
        s.speechLanguage = SpeechLanguage::hinglish;
        s.dictionaryWords = {QStringLiteral("Mirta Kovan"), QStringLiteral("GSTIN"), QStringLiteral("Tavrin"),
            QStringLiteral("Lenno"), QStringLiteral("Kubernetes"), QStringLiteral("Ada Lovelace"),
            QStringLiteral("PocketSphinx")};
        s.snippets = {
            {QStringLiteral("my address"), QStringLiteral("12 Harbour Road, Flat 4, Bristol BS1 4RW, United Kingdom")},
            {QStringLiteral("sign off"), QStringLiteral("Cheers, Ada")}};
        s.learnedFixes = {
            {QStringLiteral("korea"), QStringLiteral("Mirta")}, {QStringLiteral("tavern"), QStringLiteral("Tavrin")}};
        s.aiProvider = AIProvider::custom;
        s.aiBaseURL = QStringLiteral("http://192.168.1.20:11434/v1");
    });
    saveWindow(AppPage::notch, "settings-notch", QStringLiteral("Learned fixes"), QSize(1080, 3300));
    saveWindow(AppPage::advanced, "settings-advanced", QStringLiteral("Getting started checklist"));
}

TEST_P(SettingsGallery, WelcomeSteps)
{
    AppModel* m = model.get();
    const AppTheme theme = GetParam();
    Shown shown(
        [m, theme] {
            return themed(View(WelcomeView {m, [] {}}), theme);
        },
        QSize(int(WelcomeView::width), int(WelcomeView::height)));
    saveShown(shown, name("welcome-name"), QStringLiteral("What should I call you?"));
    shown.driver.tap(*shown.find(QStringLiteral("Start")));
    // The window takes its content's height, as the application's does.
    ASSERT_TRUE(shown.showsSoon(QStringLiteral("2 of 6 allowed")));
    shown.view.resize(shown.view.fittingSize());
    saveShown(shown, name("welcome-permissions"), QStringLiteral("2 of 6 allowed"));
}

INSTANTIATE_TEST_SUITE_P(Themes, SettingsGallery, testing::Values(AppTheme::cream, AppTheme::graphite),
    [](const auto& info) { return toString(info.param).toStdString(); });

} // namespace
