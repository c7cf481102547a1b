#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Persistence/SettingsStore.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/JsonInstant.h"
#include "Platform/Testing/MemorySecretStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

const QDateTime start(QDate(2025, 3, 4), QTime(17, 5, 9), QTimeZone::utc());

struct StoredRow {
    QString id;
    QString value;
    QString updatedAt;

    bool operator==(const StoredRow&) const = default;
};

// A countdown-like value with an instant, written the way typed values are.
struct Stamp {
    QString label;
    QDateTime at;

    QJsonValue toJson() const { return QJsonObject {{u"label"_s, label}, {u"at"_s, JsonInstant::encode(at)}}; }
    static std::optional<Stamp> fromJson(const QJsonValue& json)
    {
        const std::optional<QDateTime> at = JsonInstant::decode(json[u"at"]);
        if (!json[u"label"].isString() || !at)
            return std::nullopt;
        return Stamp {json[u"label"].toString(), *at};
    }
    bool operator==(const Stamp&) const = default;
};

class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = DatabaseManager::open(m_dir.filePath(u"ostrel.sqlite"_s));
        m_store = std::make_unique<SettingsStore>(*m_db, m_clock, m_secrets);
    }

    std::optional<StoredRow> row(const QString& key) const
    {
        return m_db->read([&](Connection& c) -> std::optional<StoredRow> {
            Statement query = c.prepare(u"SELECT id, value, updated_at FROM users_settings WHERE key = ?"_s);
            query.bindAll(key);
            if (!query.step())
                return std::nullopt;
            const Row r = query.row();
            return StoredRow {r.text(u"id"_s), r.text(u"value"_s), r.text(u"updated_at"_s)};
        });
    }

    void putRow(const QString& key, const QString& value) const
    {
        m_db->write([&](Connection& c) {
            c.execute(
                u"INSERT INTO users_settings (id, key, value, updated_at) VALUES ('OLD', ?, ?, '2024-01-01 00:00:00.000')"_s,
                key, value);
        });
    }

    QTemporaryDir m_dir;
    ManualClock m_clock {start, QTimeZone::utc(), 100};
    platform::MemorySecretStore m_secrets;
    std::unique_ptr<DatabaseManager> m_db;
    std::unique_ptr<SettingsStore> m_store;
};

} // namespace

TEST_F(SettingsStoreTest, AKeyKeepsItsFirstRowAndTakesTheLatestValue)
{
    m_store->set(u"2025-03-03"_s, u"last_recap_day"_s);
    const QString firstId = row(u"last_recap_day"_s)->id;
    m_clock.advance(60);
    m_store->set(u"2025-03-04"_s, u"last_recap_day"_s);

    const std::optional<StoredRow> stored = row(u"last_recap_day"_s);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->id, firstId);
    EXPECT_EQ(stored->value, u"2025-03-04"_s);
    EXPECT_EQ(stored->updatedAt, u"2025-03-04 17:06:09.000"_s);
    EXPECT_EQ(m_store->string(u"last_recap_day"_s), u"2025-03-04"_s);
}

TEST_F(SettingsStoreTest, AnEmptyTextIsAValueAndOnlyNoneDeletes)
{
    m_store->set(std::nullopt, u"moods"_s); // no row yet: nothing happens
    EXPECT_EQ(m_store->string(u"moods"_s), std::nullopt);
    m_store->set(u""_s, u"moods"_s);
    EXPECT_EQ(m_store->string(u"moods"_s), u""_s);
    m_store->set(std::nullopt, u"moods"_s);
    EXPECT_EQ(row(u"moods"_s), std::nullopt);
}

TEST_F(SettingsStoreTest, SettingsLoadAsSavedAndFallBackPerField)
{
    EXPECT_EQ(m_store->loadSettings(), AppSettings::defaults());

    AppSettings settings;
    settings.userName = u"Ada"_s;
    settings.talkKey = TalkKey::control;
    settings.snippets = {{u"sig"_s, u"Best, Ada"_s}};
    m_store->save(settings);
    EXPECT_EQ(m_store->loadSettings(), settings);

    // A value the program cannot read costs that one field only, and the next save keeps the rest.
    m_store->set(uR"({"userName":"Ada","talkKey":"globe","awayMinutes":"ten","historyDays":9})"_s,
        SettingsStore::appSettingsKey);
    AppSettings expected;
    expected.userName = u"Ada"_s;
    expected.historyDays = 9;
    EXPECT_EQ(m_store->loadSettings(), expected);

    m_db->eraseAll();
    EXPECT_EQ(m_store->loadSettings(), AppSettings::defaults());
}

TEST_F(SettingsStoreTest, TypedValuesRoundTripAndUnreadableOnesAreAbsent)
{
    const Stamp stamp {u"Tea"_s, start.addMSecs(250)};
    m_store->setCodable(std::optional(stamp), u"countdown_timer"_s);
    EXPECT_EQ(m_store->codable<Stamp>(u"countdown_timer"_s), stamp);
    // Instants are seconds since the first moment of 2001 in UTC.
    EXPECT_EQ(QJsonDocument::fromJson(m_store->string(u"countdown_timer"_s)->toUtf8())[u"at"].toDouble(), 762800709.25);

    for (const QString& stored : {u"not json"_s, u"[1,2]"_s, uR"({"label":"Tea"})"_s}) {
        m_store->set(stored, u"countdown_timer"_s);
        EXPECT_EQ(m_store->codable<Stamp>(u"countdown_timer"_s), std::nullopt) << stored.toStdString();
    }
    m_store->set(u"1"_s, u"migrated_double_cmd_v"_s);
    EXPECT_EQ(m_store->json(u"migrated_double_cmd_v"_s), QJsonValue(1));

    m_store->setCodable(std::optional<Stamp>(), u"countdown_timer"_s);
    EXPECT_EQ(row(u"countdown_timer"_s), std::nullopt);
    EXPECT_EQ(m_store->codable<Stamp>(u"countdown_timer"_s), std::nullopt);
}

TEST_F(SettingsStoreTest, ServiceKeysLiveInTheKeyringOnly)
{
    for (const QString& key : SettingsStore::serviceKeys) {
        m_store->set(u"secret-"_s + key, key);
        EXPECT_EQ(row(key), std::nullopt) << key.toStdString();
        EXPECT_EQ(m_secrets.secrets().value(key), u"secret-"_s + key);
        EXPECT_EQ(m_store->string(key), u"secret-"_s + key);
    }
    m_store->set(std::nullopt, u"ai_api_key"_s);
    EXPECT_FALSE(m_secrets.secrets().contains(u"ai_api_key"_s));
}

TEST_F(SettingsStoreTest, AKeyAnOlderBuildStoredInTheTableMovesToTheKeyring)
{
    putRow(u"sarvam_api_key"_s, u"old-key"_s);
    EXPECT_EQ(m_store->string(u"sarvam_api_key"_s), u"old-key"_s);
    EXPECT_EQ(row(u"sarvam_api_key"_s), std::nullopt);
    EXPECT_EQ(m_secrets.secrets().value(u"sarvam_api_key"_s), u"old-key"_s);

    // A key already in the keyring is the newer one.
    m_secrets.setSecret(u"ai_api_key"_s, u"new-key"_s);
    putRow(u"ai_api_key"_s, u"stale-key"_s);
    EXPECT_EQ(m_store->string(u"ai_api_key"_s), u"new-key"_s);
    EXPECT_EQ(row(u"ai_api_key"_s), std::nullopt);
}

TEST_F(SettingsStoreTest, WithoutAKeyringAKeyIsNotSavedAndTheCallerIsTold)
{
    putRow(u"ai_api_key"_s, u"old-key"_s);
    m_secrets.setAvailable(false);

    std::optional<QString> told;
    m_store->setServiceKey(
        u"sarvam_speech_key"_s, u"typed-key"_s, [&](const std::optional<QString>& problem) { told = problem; });
    EXPECT_EQ(told, u"No keyring is running."_s);
    EXPECT_EQ(row(u"sarvam_speech_key"_s), std::nullopt);
    EXPECT_THROW(m_store->string(u"ai_api_key"_s), SecretStore::Unavailable);
    // The older row stays until a keyring can take it.
    EXPECT_EQ(row(u"ai_api_key"_s)->value, u"old-key"_s);
    EXPECT_EQ(m_store->json(u"ai_api_key"_s), std::nullopt);

    m_secrets.setAvailable(true);
    EXPECT_EQ(m_store->string(u"ai_api_key"_s), u"old-key"_s);
    EXPECT_EQ(m_secrets.secrets().keys(), QStringList {u"ai_api_key"_s});
}
