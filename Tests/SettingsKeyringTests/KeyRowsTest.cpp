// The key rows and erasing on the settings pages, with the keys in a real keyring
// (gnome-keyring on a private session bus).
#include "SettingsAppTests/SettingsPageTest.h"

#include "OstrelCore/Assistant/AssistantBrain.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Persistence/SettingsStore.h"
#include "Platform/Linux/SecretServiceStore.h"
#include "Support/PrivateKeyring.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>

using namespace ostrel;
using namespace viewkit;
using namespace mainwindowtest;
using namespace Qt::StringLiterals;

namespace {

class KeyRowsTest : public settingstest::SettingsPageTest {
protected:
    explicit KeyRowsTest(PrivateKeyring::Daemon daemon = PrivateKeyring::Daemon::running)
        : m_keyring(daemon)
        , m_store(SettingsStore::serviceKeys)
    {
        // The keys are read ahead, as at start-up; a running keyring has answered before the pages show.
        if (daemon == PrivateKeyring::Daemon::running) {
            EXPECT_TRUE(waitUntil([&] {
                return std::ranges::all_of(SettingsStore::serviceKeys, [&](const QString& key) {
                    try {
                        m_store.secret(key);
                        return true;
                    } catch (const SecretStore::Unavailable&) {
                        return false;
                    }
                });
            }));
        }
        keyring = &m_store;
        build();
    }

    std::unique_ptr<Shown> showPage(AIProvider provider)
    {
        model->updateSettings([&](AppSettings& s) { s.aiProvider = provider; });
        return show(AppPage::notch, u"API key"_s);
    }
    // Types `key` into the key field labelled `title` and presses Save.
    void save(Shown& shown, const QString& title, const QString& key)
    {
        const Element* field = shown.driver.root().findAccessibilityLabel(title);
        ASSERT_TRUE(field) << title.toStdString();
        shown.driver.type(*field, key);
        tap(shown, u"Save"_s);
        shown.driver.wait(50);
    }
    // The keys of the rows kept in the database.
    QStringList tableKeys() const
    {
        return db->read([](Connection& c) {
            QStringList keys;
            Statement rows = c.prepare(u"SELECT key FROM users_settings ORDER BY key"_s);
            while (rows.step())
                keys.append(rows.row().text(u"key"_s));
            return keys;
        });
    }

private:
    PrivateKeyring m_keyring;
    platform::SecretServiceStore m_store;
};

TEST_F(KeyRowsTest, EachProviderKeepsItsOwnKeyAndASavedKeyIsNeverShown)
{
    const auto shown = showPage(AIProvider::anthropic);
    ASSERT_TRUE(shown->showsSoon(u"Get one at console.anthropic.com/settings/keys."_s));
    save(*shown, u"API key"_s, u"  sk-ant-secret\t "_s);
    ASSERT_TRUE(shown->showsSoon(u"Saved on this computer."_s));
    EXPECT_EQ(PrivateKeyring::lookUp(AssistantBrain::keyName(AIProvider::anthropic)), u"sk-ant-secret"_s);
    EXPECT_TRUE(shows(*shown, u"Saved on this computer."_s));
    EXPECT_TRUE(shows(*shown, u"Remove"_s));
    EXPECT_FALSE(shown->driver.root().findAccessibilityLabel(u"API key"_s)) << "no field once a key is kept";
    for (QLineEdit* edit : shown->view.findChildren<QLineEdit*>())
        EXPECT_FALSE(edit->text().contains(u"sk-ant"_s));
    EXPECT_EQ(tableKeys(), QStringList {u"app_settings"_s});

    // Another vendor and the user's own server start without a key; the first key stays its own.
    choose(*shown, u"Your AI"_s, label(AIProvider::openAI));
    EXPECT_TRUE(shows(*shown, u"Get one at platform.openai.com/api-keys."_s));
    EXPECT_FALSE(shows(*shown, u"Saved on this computer."_s));
    choose(*shown, u"Your AI"_s, label(AIProvider::custom));
    EXPECT_TRUE(shown->showsSoon(u"Optional for a local server."_s));
    save(*shown, u"API key"_s, u"local-key"_s);
    ASSERT_TRUE(shown->showsSoon(u"Saved on this computer."_s));
    EXPECT_EQ(PrivateKeyring::lookUp(AssistantBrain::keyName(AIProvider::custom)), u"local-key"_s);
    EXPECT_EQ(PrivateKeyring::lookUp(AssistantBrain::keyName(AIProvider::openAI)), QString());
    EXPECT_EQ(PrivateKeyring::lookUp(AssistantBrain::keyName(AIProvider::anthropic)), u"sk-ant-secret"_s);

    choose(*shown, u"Your AI"_s, label(AIProvider::anthropic));
    ASSERT_TRUE(shown->showsSoon(u"Saved on this computer."_s));
    tap(*shown, u"Remove"_s);
    ASSERT_TRUE(shown->showsSoon(u"Get one at console.anthropic.com/settings/keys."_s));
    EXPECT_EQ(PrivateKeyring::lookUp(AssistantBrain::keyName(AIProvider::anthropic)), QString());
    EXPECT_EQ(PrivateKeyring::lookUp(AssistantBrain::keyName(AIProvider::custom)), u"local-key"_s);
    EXPECT_TRUE(shows(*shown, u"Get one at console.anthropic.com/settings/keys."_s));
    EXPECT_TRUE(shown->driver.root().findAccessibilityLabel(u"API key"_s));
}

TEST_F(KeyRowsTest, TheSpeechKeyRowStoresTrimmedKeysAndNamesItsFallback)
{
    model->updateSettings([](AppSettings& s) { s.speechLanguage = SpeechLanguage::hinglish; });
    const auto shown = showPage(AIProvider::sarvam);
    EXPECT_TRUE(shows(*shown, u"Using your Sarvam AI key from \u201cYour AI\u201d below."_s));
    choose(*shown, u"Your AI"_s, label(AIProvider::none));
    EXPECT_TRUE(shows(*shown, u"Needed for Hinglish. Get one at dashboard.sarvam.ai."_s));

    // Spaces alone are no key: Return stores nothing and empties the field.
    const Element* field = shown->driver.root().findAccessibilityLabel(u"Sarvam key"_s);
    ASSERT_TRUE(field);
    shown->driver.type(*field, u"   "_s);
    shown->driver.pressKey(Qt::Key_Return);
    EXPECT_EQ(PrivateKeyring::lookUp(AssistantBrain::speechKeyName), QString());
    EXPECT_TRUE(shows(*shown, u"Needed for Hinglish. Get one at dashboard.sarvam.ai."_s));

    save(*shown, u"Sarvam key"_s, u" sk-speech "_s);
    ASSERT_TRUE(shown->showsSoon(u"Saved on this computer."_s));
    EXPECT_EQ(PrivateKeyring::lookUp(AssistantBrain::speechKeyName), u"sk-speech"_s);
    EXPECT_TRUE(shows(*shown, u"Saved on this computer."_s));
}

TEST_F(KeyRowsTest, EraseLeavesNoKeyInTheKeyringAndNoRowInTheDatabase)
{
    model->settingsStore().set(u"sk-openai"_s, AssistantBrain::keyName(AIProvider::openAI));
    model->settingsStore().set(u"sk-speech"_s, AssistantBrain::speechKeyName);
    model->settingsStore().set(u"2024-03-04"_s, u"last_recap_day"_s);
    ASSERT_TRUE(waitUntil([] {
        return PrivateKeyring::lookUp(AssistantBrain::keyName(AIProvider::openAI)) == u"sk-openai"_s
            && PrivateKeyring::lookUp(AssistantBrain::speechKeyName) == u"sk-speech"_s;
    }));
    model->updateSettings([](AppSettings& s) { s.openOnHover = false; });
    const auto shown = show(AppPage::advanced, u"Erase all data"_s);
    tap(*shown, u"Erase\u2026"_s);
    QMessageBox* box = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (box = shown->view.findChild<QMessageBox*>()) != nullptr; }));
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == QMessageBox::DestructiveRole)
            button->click();
    }
    ASSERT_TRUE(waitUntil([&] { return model->settings.untracked().openOnHover; }));
    EXPECT_TRUE(waitUntil([] {
        return std::all_of(SettingsStore::serviceKeys.begin(), SettingsStore::serviceKeys.end(),
            [](const QString& key) { return PrivateKeyring::lookUp(key).isEmpty(); });
    }));
    // Only the fresh settings document is left.
    EXPECT_EQ(tableKeys(), QStringList {u"app_settings"_s});
}

class KeyRowsWithoutKeyringTest : public KeyRowsTest {
protected:
    KeyRowsWithoutKeyringTest()
        : KeyRowsTest(PrivateKeyring::Daemon::none)
    {
    }
};

TEST_F(KeyRowsWithoutKeyringTest, AKeyTheKeyringDidNotTakeIsNotCalledSavedAndNotShown)
{
    const auto shown = showPage(AIProvider::openAI);
    save(*shown, u"API key"_s, u"sk-never-stored"_s);
    ASSERT_TRUE(waitUntil([&] {
        shown->view.layoutNow();
        return shown->driver.root().find([](const Element& e) {
            return e.info.text.contains(u"keyring is not available"_s);
        }) != nullptr;
    }));
    EXPECT_FALSE(shows(*shown, u"Saved on this computer."_s));
    const Element* problem = shown->driver.root().find(
        [](const Element& e) { return e.info.text.contains(u"keyring is not available"_s); });
    ASSERT_TRUE(problem) << "the row says why";
    EXPECT_FALSE(problem->info.text.contains(u"sk-never"_s));
    EXPECT_TRUE(shown->driver.root().findAccessibilityLabel(u"API key"_s)) << "the field stays for another try";
    EXPECT_EQ(tableKeys(), QStringList {u"app_settings"_s});
}

} // namespace
