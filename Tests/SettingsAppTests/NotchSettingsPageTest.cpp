// The Notch settings page in the main window: every control writes its settings and the rows
// follow the settings, the address book and the desktop's access.
#include "SettingsPageTest.h"

#include "Ostrel/App/MascotHello.h"
#include "Ostrel/Features/Settings/NotchSettingsPage.h"
#include "Ostrel/Features/Settings/Permissions/Permissions.h"

#include "Support/LoopbackServer.h"

#include <QLineEdit>

using namespace ostrel;
using namespace viewkit;
using namespace mainwindowtest;
using namespace Qt::StringLiterals;
using Mode = NotchSettingsPage::BexoMode;

namespace {

class NotchSettingsPageTest : public settingstest::SettingsPageTest {
protected:
    NotchSettingsPageTest() { build(); }

    std::unique_ptr<Shown> showPage() { return show(AppPage::notch, u"Open on hover"_s); }
};

// Counts the greetings asked of the mascot while it lives, as the mascot controller would hear them.
struct GreetingCounter {
    GreetingCounter()
    {
        connection = QObject::connect(&MascotHello::instance(), &MascotHello::requested, [this] { ++count; });
    }
    ~GreetingCounter() { QObject::disconnect(connection); }
    GreetingCounter(const GreetingCounter&) = delete;
    GreetingCounter& operator=(const GreetingCounter&) = delete;
    QMetaObject::Connection connection;
    int count = 0;
};

struct BexoCase {
    bool enabled;
    bool stays;
    const char* choice;
    bool enabledAfter;
    bool staysAfter;
};

TEST_F(NotchSettingsPageTest, TheMascotPickerShowsAndWritesBothFieldsAsOneMode)
{
    const auto shown = showPage();
    for (const BexoCase& c : {
             BexoCase {false, true, "Only when there's news", true, false},
             BexoCase {true, true, "Off", false, false},
             BexoCase {false, false, "All day under the notch", true, true},
             // "Off" again while the mascot still stays clears that too.
             BexoCase {false, true, "Off", false, false},
             BexoCase {true, false, "Only when there's news", true, false},
         }) {
        model->updateSettings([&](AppSettings& s) {
            s.mascotEnabled = c.enabled;
            s.mascotStays = c.stays;
        });
        const Mode before = NotchSettingsPage::bexoMode(model->settings.untracked());
        EXPECT_EQ(before, c.enabled ? (c.stays ? Mode::allDay : Mode::news) : Mode::off);
        choose(*shown, u"Bexo"_s, QString::fromUtf8(c.choice));
        EXPECT_EQ(model->settings.untracked().mascotEnabled, c.enabledAfter) << c.choice;
        EXPECT_EQ(model->settings.untracked().mascotStays, c.staysAfter) << c.choice;
        EXPECT_EQ(model->settingsStore().loadSettings(), model->settings.untracked())
            << "both fields saved in one record";
    }
}

TEST_F(NotchSettingsPageTest, WaveHelloGreetsOnlyWhileTheMascotIsOn)
{
    GreetingCounter greetings;
    const auto shown = showPage();
    tap(*shown, u"Wave hello"_s);
    EXPECT_EQ(greetings.count, 1);

    choose(*shown, u"Bexo"_s, u"Off"_s);
    ASSERT_TRUE(shows(*shown, u"Wave hello"_s)) << "disabled, not hidden";
    tap(*shown, u"Wave hello"_s);
    EXPECT_EQ(greetings.count, 1);
}

TEST_F(NotchSettingsPageTest, SwitchesAndPickersWriteTheirFields)
{
    const auto shown = showPage();
    for (const auto& [title, field] : std::vector<std::pair<QString, bool AppSettings::*>> {
             {u"Open on hover"_s, &AppSettings::openOnHover},
             {u"Short updates"_s, &AppSettings::showPeeks},
             {u"Live activities"_s, &AppSettings::liveNotch},
             {u"Volume & brightness"_s, &AppSettings::levelsInNotch},
             {u"Mood check-ins"_s, &AppSettings::moodCheckIns},
             {u"Learn from my corrections"_s, &AppSettings::learnFromCorrections},
             {u"Online lookups"_s, &AppSettings::onlineAnswers},
             {u"Show in the tray"_s, &AppSettings::menuBarItemEnabled},
             {u"Show work time"_s, &AppSettings::menuBarShowsWorkTime},
         }) {
        const bool before = model->settings.untracked().*field;
        tap(*shown, title);
        EXPECT_EQ(model->settings.untracked().*field, !before) << title.toStdString();
    }
    choose(*shown, u"Checks in"_s, u"Only when something happens"_s);
    EXPECT_EQ(model->settings.untracked().mascotMinutes, 0);
    choose(*shown, u"Hold for"_s, u"Half a second"_s);
    EXPECT_EQ(model->settings.untracked().talkHoldSeconds, 0.5);
    choose(*shown, u"Emails open in"_s, u"Outlook on the web"_s);
    EXPECT_EQ(model->settings.untracked().emailApp, EmailApp::outlook);

    // The recap's time stays while it is off.
    model->updateSettings([](AppSettings& s) { s.dailyRecapMinute = 19 * 60 + 30; });
    tap(*shown, u"Evening recap"_s);
    EXPECT_FALSE(model->settings.untracked().dailyRecapEnabled);
    tap(*shown, u"Evening recap"_s);
    EXPECT_TRUE(model->settings.untracked().dailyRecapEnabled);
    EXPECT_EQ(model->settings.untracked().dailyRecapMinute, 19 * 60 + 30);
}

struct TalkCase {
    TalkKey key;
    SpeechLanguage language;
    bool accessible;
    bool allowButton;
    const char* detail;
};

TEST_F(NotchSettingsPageTest, TalkRowsFollowTheKeyTheLanguageAndTheDesktopsAccess)
{
    const QString heldDetail
        = u" and speak. In a text field your words are typed, tidied up; anywhere else (or starting with \u201cBexo\u201d) it answers in the notch."_s;
    const auto shown = showPage();
    for (const TalkCase& c : {
             TalkCase {TalkKey::off, SpeechLanguage::english, false, false, "Off."},
             TalkCase {TalkKey::rightCommand, SpeechLanguage::english, true, false, "Hold Right Ctrl"},
             TalkCase {TalkKey::rightOption, SpeechLanguage::hinglish, false, true, "Hold Right Alt"},
             TalkCase {TalkKey::fn, SpeechLanguage::english, true, false,
                 "This desktop doesn't pass the Fn key to apps. Pick Right Ctrl, Right Alt or Left Ctrl to talk."},
         }) {
        platform.permissionProbe.support = c.accessible ? platform::PermissionProbe::Accessibility::on
                                                        : platform::PermissionProbe::Accessibility::off;
        bool refreshed = false;
        model->permissions().refresh([&] { refreshed = true; });
        ASSERT_TRUE(waitUntil([&] { return refreshed; }));
        model->updateSettings([&](AppSettings& s) {
            s.talkKey = c.key;
            s.speechLanguage = c.language;
        });
        const QString detail = c.key == TalkKey::off || c.key == TalkKey::fn ? QString::fromUtf8(c.detail)
                                                                             : QString::fromUtf8(c.detail) + heldDetail;
        EXPECT_TRUE(shows(*shown, detail)) << c.detail;
        EXPECT_EQ(shows(*shown, u"Allow\u2026"_s), c.allowButton) << c.detail;
        const bool hinglish = c.language == SpeechLanguage::hinglish;
        EXPECT_EQ(shows(*shown, u"Type Hinglish as"_s), hinglish) << c.detail;
        EXPECT_EQ(shows(*shown, u"Sarvam key"_s), hinglish) << c.detail;
        // The engine line never says audio stays here while speech goes online.
        EXPECT_EQ(
            shows(*shown, u"PocketSphinx speech recognition. On this computer; audio never leaves it."_s), !hinglish)
            << c.detail;
        EXPECT_FALSE(shows(*shown, u"Your Globe key also opens Emoji"_s));
    }

    // Without the accessibility bus or the speech model there is nothing to allow: the rows say what
    // is missing instead.
    platform.permissionProbe.support = platform::PermissionProbe::Accessibility::missing;
    platform.speechEngine.available = false;
    bool refreshed = false;
    model->permissions().refresh([&] { refreshed = true; });
    ASSERT_TRUE(waitUntil([&] { return refreshed; }));
    model->updateSettings([](AppSettings& s) {
        s.talkKey = TalkKey::rightCommand;
        s.speechLanguage = SpeechLanguage::english;
    });
    const QString lacking = model->permissions().missing().untracked().at(Permissions::Kind::accessibility);
    EXPECT_TRUE(shows(*shown, u"Hold Right Ctrl"_s + heldDetail + u" "_s + lacking));
    EXPECT_FALSE(shows(*shown, u"Allow…"_s));
    EXPECT_TRUE(shows(*shown,
        u"PocketSphinx speech recognition. The speech model isn't installed: install the package pocketsphinx-en-us."_s));
    platform.permissionProbe.support = platform::PermissionProbe::Accessibility::on;
    platform.speechEngine.available = true;

    model->updateSettings([](AppSettings& s) {
        s.speechLanguage = SpeechLanguage::hinglish;
        s.hinglishOutput = HinglishOutput::mixed;
    });
    EXPECT_TRUE(shows(*shown,
        u"\u201c\u0915\u0932 \u092e\u0940\u091f\u093f\u0902\u0917 \u092a\u093e\u0901\u091a \u092c\u091c\u0947 \u0939\u0948\u201d. Commands and questions are always understood in English."_s));
    choose(*shown, u"Hold to talk"_s, u"Left Ctrl"_s);
    EXPECT_EQ(model->settings.untracked().talkKey, TalkKey::control);
    choose(*shown, u"Language"_s, u"English (on this computer)"_s);
    EXPECT_EQ(model->settings.untracked().speechLanguage, SpeechLanguage::english);
}

TEST_F(NotchSettingsPageTest, ToneRowsShowTheToneInForceAndStoreTheChoice)
{
    model->updateSettings([](AppSettings& s) { s.toneByApp = {{u"email"_s, u"shouty"_s}}; });
    const auto shown = showPage();
    EXPECT_TRUE(
        shows(*shown, u"WhatsApp, Slack, Telegram, Discord, Signal \u00b7 \u201cSounds good. See you at 5\u201d"_s));
    EXPECT_TRUE(shows(*shown, u"Thunderbird, Evolution, Geary, Gmail \u00b7 \u201cSounds good. See you at 5.\u201d"_s))
        << "an unknown tone reads formal";
    EXPECT_TRUE(shows(*shown, u"Any other app \u00b7 \u201cSounds good. See you at 5.\u201d"_s));

    choose(*shown, u"Email"_s, u"Formal"_s);
    EXPECT_EQ(model->settings.untracked().toneByApp.value(u"email"_s), u"formal"_s);
    choose(*shown, u"Everything else"_s, u"Very casual"_s);
    EXPECT_EQ(model->settings.untracked().toneByApp.value(u"other"_s), u"very_casual"_s);
    EXPECT_TRUE(shows(*shown, u"Any other app \u00b7 \u201csounds good. see you at 5\u201d"_s));
}

TEST_F(NotchSettingsPageTest, LearnedFixesListTheFirstFourUntilForgotten)
{
    const auto shown = showPage();
    EXPECT_FALSE(shows(*shown, u"Learned fixes"_s));
    model->updateSettings([](AppSettings& s) {
        s.learnFromCorrections = false;
        s.learnedFixes = {
            {u"f"_s, u"F"_s}, {u"e"_s, u"E"_s}, {u"d"_s, u"D"_s}, {u"c"_s, u"C"_s}, {u"b"_s, u"B"_s}, {u"a"_s, u"A"_s}};
        s.fixCounts = {{u"a"_s, 1}};
    });
    ASSERT_TRUE(shows(
        *shown, u"\u201ca\u201d \u2192 A, \u201cb\u201d \u2192 B, \u201cc\u201d \u2192 C, \u201cd\u201d \u2192 D"_s))
        << "shown with learning off too";
    tap(*shown, u"Forget"_s);
    EXPECT_TRUE(model->settings.untracked().learnedFixes.isEmpty());
    EXPECT_TRUE(model->settings.untracked().fixCounts.isEmpty());
    EXPECT_EQ(model->settingsStore().loadSettings(), model->settings.untracked());
    EXPECT_FALSE(shows(*shown, u"Learned fixes"_s));
}

struct ProviderCase {
    AIProvider provider;
    bool keyRow;
    bool serverRow;
    const char* model;
};

TEST_F(NotchSettingsPageTest, AIRowsFollowTheProvider)
{
    model->updateSettings([](AppSettings& s) { s.aiModel = u"my-model"_s; });
    const auto shown = showPage();
    EXPECT_TRUE(shows(*shown, u"On-device model"_s));
    for (const ProviderCase& c : {
             ProviderCase {AIProvider::none, false, false, nullptr},
             ProviderCase {AIProvider::custom, true, true, "llama3.2"},
             ProviderCase {AIProvider::openRouter, true, false, "openai/gpt-4.1-mini"},
             ProviderCase {AIProvider::anthropic, true, false, "claude-haiku-5-5"},
             ProviderCase {AIProvider::gemini, true, false, "gemini-2.5-flash"},
         }) {
        choose(*shown, u"Your AI"_s, label(c.provider));
        EXPECT_EQ(model->settings.untracked().aiProvider, c.provider);
        EXPECT_EQ(shows(*shown, u"API key"_s), c.keyRow) << label(c.provider).toStdString();
        EXPECT_EQ(shows(*shown, u"Server address"_s), c.serverRow) << label(c.provider).toStdString();
        EXPECT_EQ(shows(*shown, u"Model"_s), c.model != nullptr) << label(c.provider).toStdString();
        if (c.model) {
            EXPECT_TRUE(shows(*shown, u"Leave empty for "_s + QString::fromUtf8(c.model) + u"."_s));
        }
        // The model typed stays whatever the provider.
        EXPECT_EQ(model->settings.untracked().aiModel, u"my-model"_s);
    }
}

TEST_F(NotchSettingsPageTest, AServerAddressInPlainHttpIsOnlyForThisComputer)
{
    model->updateSettings([](AppSettings& s) { s.aiProvider = AIProvider::custom; });
    const auto shown = showPage();
    const QString hint = u"Ollama: http://localhost:11434/v1 \u00b7 LM Studio: http://localhost:1234/v1"_s;
    const QString warning
        = u"Use an https:// address. Plain http is only for a server on this computer, so your key never crosses the network unencrypted."_s;
    ASSERT_TRUE(shows(*shown, hint));
    for (const auto& [address, warned] : std::vector<std::pair<QString, bool>> {
             {u"http://192.168.1.9:11434/v1"_s, true},
             {u"http://127.0.0.1:1234/v1"_s, false},
             {u"https://llm.example.org/v1"_s, false},
             {u"http://llm.example.org/v1"_s, true},
         }) {
        const Element* field = shown->driver.root().findAccessibilityLabel(u"Server address"_s);
        ASSERT_TRUE(field);
        auto* edit = qobject_cast<QLineEdit*>(shown->view.hostedWidget(*field));
        ASSERT_TRUE(edit);
        edit->clear();
        shown->driver.type(*field, address);
        EXPECT_EQ(model->settings.untracked().aiBaseURL, address);
        EXPECT_EQ(shows(*shown, warning), warned) << address.toStdString();
        EXPECT_EQ(shows(*shown, hint), !warned) << address.toStdString();
    }
}

// The book is asked in the background as the row appears; drawing the page again, as each letter
// typed into its fields does, shows the answer kept without asking again.
TEST_F(NotchSettingsPageTest, TheContactsRowShowsWhetherTheAddressBookAnsweredWhenItAppeared)
{
    const QString missing = u"No address book answers. Add your contacts in Evolution or GNOME Contacts to let "
                            u"\u201cmessage Lenno\u2026\u201d find Lenno's number."_s;
    const QString granted = u"Finds people by name for messages and emails."_s;
    platform.contacts.available = false;
    model->updateSettings([](AppSettings& s) { s.aiProvider = AIProvider::custom; });
    const auto shown = showPage();
    ASSERT_TRUE(shown->showsSoon(missing));
    const int asked = platform.contacts.availabilityChecks;
    EXPECT_EQ(asked, 1);

    platform.contacts.available = true;
    const Element* field = shown->driver.root().findAccessibilityLabel(u"Model"_s);
    ASSERT_TRUE(field);
    shown->driver.type(*field, u"gpt"_s);
    EXPECT_EQ(model->settings.untracked().aiModel, u"gpt"_s);
    runFor(100);
    EXPECT_TRUE(shows(*shown, missing));
    EXPECT_EQ(platform.contacts.availabilityChecks, asked);

    // Shown again, the page asks afresh.
    model->appPage = AppPage::general;
    ASSERT_TRUE(shown->showsSoon(u"Open at login"_s));
    model->appPage = AppPage::notch;
    EXPECT_TRUE(shown->showsSoon(granted));
    EXPECT_EQ(platform.contacts.availabilityChecks, asked + 1);
}

} // namespace

namespace {

TEST_F(NotchSettingsPageTest, TheConnectionTestAsksTheChosenServiceOnceAndShowsItsAnswer)
{
    LoopbackServer server(QList<QByteArray> {});
    model->updateSettings([](AppSettings& s) { s.aiProvider = AIProvider::openAI; });
    const auto shown = showPage();
    ASSERT_TRUE(shows(*shown, u"Sends one short test question."_s));
    tap(*shown, u"Test"_s);
    EXPECT_TRUE(shown->showsSoon(u"Add your API key first."_s));
    EXPECT_TRUE(server.requests().isEmpty());
    // A failure never wears the row's check badge.
    EXPECT_TRUE(shown->driver.root().findSymbol(u"xmark.octagon"_s));
    EXPECT_FALSE(shown->driver.root().findSymbol(u"checkmark.seal"_s));

    // A local server needs no key; while it thinks, the button says so and takes no second press.
    model->updateSettings([&](AppSettings& s) {
        s.aiProvider = AIProvider::custom;
        s.aiBaseURL = server.url(u"/v1"_s).toString();
    });
    ASSERT_TRUE(shows(*shown, u"Test"_s));
    tap(*shown, u"Test"_s);
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    ASSERT_TRUE(shows(*shown, u"Testing\u2026"_s));
    tap(*shown, u"Testing\u2026"_s);
    server.answerHeld(LoopbackServer::response(200, R"({"choices":[{"message":{"content":"Connected"}}]})"));
    EXPECT_TRUE(shown->showsSoon(u"Other (OpenAI-compatible) answered: Connected"_s));
    EXPECT_TRUE(shown->driver.root().findSymbol(u"checkmark.seal"_s));
    EXPECT_TRUE(shows(*shown, u"Test"_s));
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests().first().target.endsWith("/chat/completions"));
}

} // namespace
