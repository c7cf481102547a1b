#include "OstrelCore/Persistence/SettingsStore.h"

#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Persistence/JSONCoding.h"
#include "OstrelCore/Persistence/SecretStore.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/UUIDText.h"

namespace ostrel {

namespace {

const QString valueQuery = QStringLiteral("SELECT value FROM users_settings WHERE key = ?");
const QString valueUpsert
    = QStringLiteral("INSERT INTO users_settings (id, key, value, updated_at) VALUES (?, ?, ?, ?)\n"
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at");
const QString valueDelete = QStringLiteral("DELETE FROM users_settings WHERE key = ?");

} // namespace

const QString SettingsStore::appSettingsKey = QStringLiteral("app_settings");
const QStringList SettingsStore::serviceKeys = {QStringLiteral("ai_api_key"), QStringLiteral("sarvam_speech_key"),
    QStringLiteral("sarvam_api_key"),
    // One AI key per service, under AssistantBrain::keyName.
    QStringLiteral("ai_api_key.anthropic"), QStringLiteral("ai_api_key.openai"), QStringLiteral("ai_api_key.gemini"),
    QStringLiteral("ai_api_key.sarvam"), QStringLiteral("ai_api_key.openrouter"), QStringLiteral("ai_api_key.custom")};

SettingsStore::SettingsStore(DatabaseManager& db, const OstrelClock& clock, SecretStore& secrets)
    : m_db(db)
    , m_clock(clock)
    , m_secrets(secrets)
{
}

std::optional<QString> SettingsStore::string(const QString& key)
{
    return serviceKeys.contains(key) ? serviceKey(key) : storedValue(key);
}

void SettingsStore::set(const std::optional<QString>& value, const QString& key)
{
    if (serviceKeys.contains(key)) {
        setServiceKey(key, value, {});
        return;
    }
    storeValue(value, key);
}

void SettingsStore::setServiceKey(const QString& key, const std::optional<QString>& value, SecretStore::Written done)
{
    m_secrets.setSecret(key, value,
        [this, lifetime = std::weak_ptr<int>(m_lifetime), key, done = std::move(done)](
            const std::optional<QString>& problem) {
            if (lifetime.expired())
                return;
            if (!problem) {
                try {
                    storeValue(std::nullopt, key);
                } catch (const std::exception&) {
                    // The next read of the key removes the copy.
                }
            }
            if (done)
                done(problem);
        });
}

void SettingsStore::moveServiceKeysToKeyring()
{
    for (const QString& key : serviceKeys) {
        if (storedValue(key))
            serviceKey(key);
    }
}

AppSettings SettingsStore::loadSettings() const
{
    std::optional<QString> document;
    try {
        document = storedValue(appSettingsKey);
    } catch (const std::exception&) {
        // An unreadable table leaves the application usable with its defaults.
    }
    return document ? AppSettings::decode(document->toUtf8()) : AppSettings::defaults();
}

void SettingsStore::save(const AppSettings& settings)
{
    storeValue(QString::fromUtf8(settings.encode()), appSettingsKey);
}

std::optional<QJsonValue> SettingsStore::json(const QString& key)
{
    try {
        const std::optional<QString> text = string(key);
        return text ? JSONCoding::decode(text->toUtf8()) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void SettingsStore::setJSON(const std::optional<QJsonValue>& value, const QString& key)
{
    set(value ? std::optional(QString::fromUtf8(JSONCoding::encode(*value))) : std::nullopt, key);
}

std::optional<QString> SettingsStore::storedValue(const QString& key) const
{
    return m_db.read([&](Connection& c) -> std::optional<QString> {
        Statement query = c.prepare(valueQuery);
        query.bindAll(key);
        if (!query.step())
            return std::nullopt;
        return query.row().text(QStringLiteral("value"));
    });
}

void SettingsStore::storeValue(const std::optional<QString>& value, const QString& key)
{
    const QDateTime now = m_clock.now();
    m_db.write([&](Connection& c) {
        if (value)
            c.execute(valueUpsert, newUUIDText(), key, *value, now);
        else
            c.execute(valueDelete, key);
    });
}

std::optional<QString> SettingsStore::serviceKey(const QString& key)
{
    // Older builds kept keys in the table. Such a row moves to the keyring and is deleted only once
    // the keyring holds the key; a key already in the keyring is newer and wins.
    const std::optional<QString> legacy = storedValue(key);
    std::optional<QString> kept = m_secrets.secret(key);
    if (legacy) {
        if (kept) {
            storeValue(std::nullopt, key);
        } else {
            setServiceKey(key, legacy, {});
            kept = legacy;
        }
    }
    return kept;
}

} // namespace ostrel
