#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Persistence/DataExporter.h"
#include "OstrelCore/Persistence/SettingsStore.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/Linux/SecretServiceStore.h"
#include "Support/EventLoop.h"
#include "Support/HungPeer.h"
#include "Support/PrivateKeyring.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

// What `read` gives once the keyring has answered what it asks for; reads never wait for it.
template <typename Read>
auto onceAnswered(Read read)
{
    waitUntil([&] {
        try {
            read();
            return true;
        } catch (const SecretStore::Unavailable&) {
            return false;
        }
    });
    return read();
}

// Writes through `store` and waits for the keyring's answer: none when it kept the key, else why not.
std::optional<QString> written(SecretStore& store, const QString& key, const std::optional<QString>& value)
{
    std::optional<std::optional<QString>> answer;
    store.setSecret(key, value, [&](const std::optional<QString>& problem) { answer = problem; });
    EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }, 30'000)) << "the keyring never answered";
    return answer.value_or(u"no answer"_s);
}

} // namespace

TEST(SecretServiceStore, KeepsReplacesAndDeletesSecretsInTheKeyring)
{
    PrivateKeyring keyring(PrivateKeyring::Daemon::running);
    platform::SecretServiceStore store;

    EXPECT_EQ(onceAnswered([&] { return store.secret(u"ai_api_key"_s); }), std::nullopt);
    EXPECT_EQ(written(store, u"ai_api_key"_s, u"sk-first"_s), std::nullopt);
    EXPECT_EQ(written(store, u"ai_api_key"_s, u"sk-ünïcode-second"_s), std::nullopt);
    EXPECT_EQ(store.secret(u"ai_api_key"_s), u"sk-ünïcode-second"_s);
    EXPECT_EQ(PrivateKeyring::lookUp(u"ai_api_key"_s), u"sk-ünïcode-second"_s);
    EXPECT_EQ(onceAnswered([&] { return store.secret(u"sarvam_speech_key"_s); }), std::nullopt);

    // Deleting takes only its own key, and deleting again is no error.
    EXPECT_EQ(written(store, u"sarvam_speech_key"_s, u"sk-speech"_s), std::nullopt);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(written(store, u"ai_api_key"_s, std::nullopt), std::nullopt);
        EXPECT_EQ(store.secret(u"ai_api_key"_s), std::nullopt);
        EXPECT_EQ(PrivateKeyring::lookUp(u"ai_api_key"_s), QString());
        EXPECT_EQ(store.secret(u"sarvam_speech_key"_s), u"sk-speech"_s);
    }
}

TEST(SecretServiceStore, SettingsKeepServiceKeysOutOfTheDatabaseAndTheExport)
{
    PrivateKeyring keyring(PrivateKeyring::Daemon::running);
    platform::SecretServiceStore secrets(SettingsStore::serviceKeys);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::unique_ptr<DatabaseManager> db = DatabaseManager::open(dir.filePath(u"ostrel.sqlite"_s));
    const QDateTime now(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc());
    ManualClock clock(now, QTimeZone::utc(), 0);
    SettingsStore store(*db, clock, secrets);

    // An older build's row moves into the keyring on first use.
    db->write([](Connection& c) {
        c.execute(
            u"INSERT INTO users_settings (id, key, value, updated_at) VALUES ('A', 'ai_api_key', 'sk-legacy', '2024-01-01 00:00:00.000')"_s);
    });
    store.save(AppSettings::defaults());
    store.set(u"sk-speech"_s, u"sarvam_speech_key"_s);
    EXPECT_EQ(onceAnswered([&] { return store.string(u"ai_api_key"_s); }), u"sk-legacy"_s);
    EXPECT_TRUE(waitUntil([] { return PrivateKeyring::lookUp(u"ai_api_key"_s) == u"sk-legacy"_s; }));

    // The older row goes once the keyring holds the key.
    const auto tableKeys = [&] {
        return db->read([](Connection& c) {
            Statement count = c.prepare(u"SELECT COUNT(*) AS n FROM users_settings WHERE key <> 'app_settings'"_s);
            return count.step() ? count.row().integer(u"n"_s) : -1;
        });
    };
    EXPECT_TRUE(waitUntil([&] { return tableKeys() == 0; }));

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    DataExporter::exportJSON(*db, now, out);
    const QByteArray& exported = out.data();
    for (const QByteArray& secret : {QByteArray("sk-legacy"), QByteArray("sk-speech")})
        EXPECT_FALSE(exported.contains(secret)) << secret.constData();
    EXPECT_TRUE(exported.contains("app_settings"));
}

TEST(SecretServiceStore, WithoutASecretServiceNothingIsSavedAndTheCallerIsTold)
{
    PrivateKeyring bus(PrivateKeyring::Daemon::none);
    platform::SecretServiceStore store;
    const std::optional<QString> saving = written(store, u"ai_api_key"_s, u"sk-typed"_s);
    ASSERT_TRUE(saving) << "a key was reported saved without a keyring";
    EXPECT_TRUE(saving->startsWith(u"The key was not saved: the desktop's keyring is not available"_s))
        << saving->toStdString();
    const std::optional<QString> removing = written(store, u"ai_api_key"_s, std::nullopt);
    ASSERT_TRUE(removing);
    EXPECT_TRUE(removing->startsWith(u"The key could not be removed"_s)) << removing->toStdString();
    // A read tells why once the bus has said so, and asks again at the next read.
    QString told;
    EXPECT_TRUE(waitUntil([&] {
        try {
            store.secret(u"ai_api_key"_s);
        } catch (const SecretStore::Unavailable& error) {
            told = error.message();
        }
        return told.startsWith(u"The key could not be read: the desktop's keyring is not available"_s);
    })) << told.toStdString();
}

// Keys are read ahead, one by one, and each once a session; afterwards a read answers from memory,
// and what this store writes is what it reads.
TEST(SecretServiceStore, KeysAreReadAheadOnceASession)
{
    PrivateKeyring keyring(PrivateKeyring::Daemon::running);
    platform::SecretServiceStore other(QStringList {});
    ASSERT_EQ(written(other, u"ai_api_key"_s, u"sk-kept"_s), std::nullopt);
    platform::SecretServiceStore store({u"ai_api_key"_s, u"sarvam_speech_key"_s});
    EXPECT_EQ(onceAnswered([&] { return store.secret(u"sarvam_speech_key"_s); }), std::nullopt);
    EXPECT_EQ(store.secret(u"ai_api_key"_s), u"sk-kept"_s);

    // Another program's change is not looked for again this session.
    ASSERT_EQ(written(other, u"ai_api_key"_s, u"sk-elsewhere"_s), std::nullopt);
    EXPECT_EQ(store.secret(u"ai_api_key"_s), u"sk-kept"_s);
    EXPECT_EQ(written(store, u"ai_api_key"_s, u"sk-mine"_s), std::nullopt);
    EXPECT_EQ(store.secret(u"ai_api_key"_s), u"sk-mine"_s);
    EXPECT_EQ(PrivateKeyring::lookUp(u"ai_api_key"_s), u"sk-mine"_s);
}

TEST(SecretServiceStore, AKeyringThatNeverAnswersHoldsUpNoReadOrWrite)
{
    PrivateKeyring bus(PrivateKeyring::Daemon::none);
    const auto hung = testsupport::startHungPeer({"org.freedesktop.secrets"});
    platform::SecretServiceStore store({u"ai_api_key"_s});
    QElapsedTimer waited;
    waited.start();
    for (int read = 0; read < 3; ++read) {
        try {
            store.secret(u"ai_api_key"_s);
            FAIL() << "a key was read from a keyring that never answered";
        } catch (const SecretStore::Unavailable& error) {
            EXPECT_EQ(error.message(), u"The key could not be read yet: the desktop's keyring hasn't answered."_s);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    bool answered = false;
    store.setSecret(u"ai_api_key"_s, u"sk-typed"_s, [&](const std::optional<QString>&) { answered = true; });
    EXPECT_FALSE(answered);
    // Far below the bus's own time limit for an unanswered call.
    EXPECT_LT(waited.elapsed(), 5000);
}

TEST(SecretServiceStore, AWriteOfAStoreThatWentIsLeftToTheKeyringAndItsAnswerHarmsNothing)
{
    PrivateKeyring keyring(PrivateKeyring::Daemon::running);
    bool told = false;
    // The application quits while the keyring has not answered yet.
    platform::SecretServiceStore(QStringList {})
        .setSecret(u"ai_api_key"_s, u"sk-typed"_s, [&](const std::optional<QString>&) { told = true; });
    EXPECT_TRUE(waitUntil([&] { return PrivateKeyring::lookUp(u"ai_api_key"_s) == u"sk-typed"_s; }, 20'000));
    runFor(500);
    EXPECT_FALSE(told);
}
