#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Persistence/DataExporter.h"
#include "OstrelCore/Persistence/SettingsStore.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/Linux/SecretServiceStore.h"
#include "Support/EventLoop.h"
#include "Support/HungPeer.h"
#include "Support/PrivateKeyring.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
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

} // namespace

TEST(SecretServiceStore, KeepsReplacesAndDeletesSecretsInTheKeyring)
{
    PrivateKeyring keyring(PrivateKeyring::Daemon::running);
    platform::SecretServiceStore store;

    EXPECT_EQ(onceAnswered([&] { return store.secret(u"ai_api_key"_s); }), std::nullopt);
    store.setSecret(u"ai_api_key"_s, u"sk-first"_s);
    store.setSecret(u"ai_api_key"_s, u"sk-ünïcode-second"_s);
    EXPECT_EQ(store.secret(u"ai_api_key"_s), u"sk-ünïcode-second"_s);
    EXPECT_EQ(PrivateKeyring::lookUp(u"ai_api_key"_s), u"sk-ünïcode-second"_s);
    EXPECT_EQ(onceAnswered([&] { return store.secret(u"sarvam_speech_key"_s); }), std::nullopt);

    // Deleting takes only its own key, and deleting again is no error.
    store.setSecret(u"sarvam_speech_key"_s, u"sk-speech"_s);
    for (int round = 0; round < 2; ++round) {
        store.setSecret(u"ai_api_key"_s, std::nullopt);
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
    EXPECT_EQ(PrivateKeyring::lookUp(u"ai_api_key"_s), u"sk-legacy"_s);

    const QByteArray exported = DataExporter::exportJSON(*db, now);
    for (const QByteArray& secret : {QByteArray("sk-legacy"), QByteArray("sk-speech")})
        EXPECT_FALSE(exported.contains(secret)) << secret.constData();
    EXPECT_TRUE(exported.contains("app_settings"));
    EXPECT_EQ(db->read([](Connection& c) {
        Statement count = c.prepare(u"SELECT COUNT(*) AS n FROM users_settings WHERE key <> 'app_settings'"_s);
        return count.step() ? count.row().integer(u"n"_s) : -1;
    }),
        0);
}

TEST(SecretServiceStore, WithoutASecretServiceNothingIsSavedAndTheCallerIsTold)
{
    PrivateKeyring bus(PrivateKeyring::Daemon::none);
    platform::SecretServiceStore store;
    try {
        store.setSecret(u"ai_api_key"_s, u"sk-typed"_s);
        FAIL() << "a key was reported saved without a keyring";
    } catch (const SecretStore::Unavailable& error) {
        EXPECT_TRUE(error.message().startsWith(u"The key was not saved"_s)) << error.what();
    }
    EXPECT_THROW(store.setSecret(u"ai_api_key"_s, std::nullopt), SecretStore::Unavailable);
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
    platform::SecretServiceStore(QStringList {}).setSecret(u"ai_api_key"_s, u"sk-kept"_s);
    platform::SecretServiceStore store({u"ai_api_key"_s, u"sarvam_speech_key"_s});
    EXPECT_EQ(onceAnswered([&] { return store.secret(u"sarvam_speech_key"_s); }), std::nullopt);
    EXPECT_EQ(store.secret(u"ai_api_key"_s), u"sk-kept"_s);

    // Another program's change is not looked for again this session.
    platform::SecretServiceStore(QStringList {}).setSecret(u"ai_api_key"_s, u"sk-elsewhere"_s);
    EXPECT_EQ(store.secret(u"ai_api_key"_s), u"sk-kept"_s);
    store.setSecret(u"ai_api_key"_s, u"sk-mine"_s);
    EXPECT_EQ(store.secret(u"ai_api_key"_s), u"sk-mine"_s);
    EXPECT_EQ(PrivateKeyring::lookUp(u"ai_api_key"_s), u"sk-mine"_s);
}

TEST(SecretServiceStore, AKeyringThatNeverAnswersHoldsUpNoRead)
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
    // Far below the bus's own time limit for an unanswered call.
    EXPECT_LT(waited.elapsed(), 5000);
}

TEST(SecretServiceStore, QuittingDuringACallFailsItAndItsLateAnswerHarmsNothing)
{
    PrivateKeyring keyring(PrivateKeyring::Daemon::running);
    platform::SecretServiceStore store;
    // The quit lands while the call waits for the keyring, as a termination signal during start-up does.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(); });
    try {
        store.setSecret(u"ai_api_key"_s, u"sk-typed"_s);
        FAIL() << "a key was reported saved although the wait for the keyring was cut short";
    } catch (const SecretStore::Unavailable& error) {
        EXPECT_EQ(error.message(), u"The key was not saved: Tavrin is quitting."_s);
    }
    // The keyring still answers the abandoned call; the answer must find its job alive.
    QElapsedTimer waited;
    waited.start();
    while (PrivateKeyring::lookUp(u"ai_api_key"_s) != u"sk-typed"_s && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(PrivateKeyring::lookUp(u"ai_api_key"_s), u"sk-typed"_s);
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}
