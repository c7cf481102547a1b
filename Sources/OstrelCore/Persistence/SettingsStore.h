#pragma once

#include "OstrelCore/Models/AppSettings.h"
#include "OstrelCore/Persistence/SecretStore.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace ostrel {

class DatabaseManager;
class OstrelClock;

// Small values under text keys: the settings document and the persistent values of other
// features in `users_settings`, and the assistant's service keys in the keyring. Every call is one
// read or one write transaction; there is no cache.
class SettingsStore {
public:
    static const QString appSettingsKey;
    // Keys whose values are secrets; they never live in the table.
    static const QStringList serviceKeys;

    SettingsStore(DatabaseManager& db, const OstrelClock& clock, SecretStore& secrets);

    // The value kept under `key`, or none. Throws database failures, and SecretStore::Unavailable
    // for a service key when no keyring answers. A service key that an older build kept in the table
    // moves to the keyring here.
    std::optional<QString> string(const QString& key);
    // Keeps `value` under `key`, replacing an earlier one; none deletes the key. An empty text is a
    // value. Throws database failures; a service key goes to the keyring as setServiceKey sends it.
    void set(const std::optional<QString>& value, const QString& key);
    // Sends a service key to the keyring without waiting; `done` hears on this thread whether the
    // keyring kept it (a key it did not keep is not saved anywhere). A copy an older build left in
    // the table goes once the keyring holds the key.
    void setServiceKey(const QString& key, const std::optional<QString>& value, SecretStore::Written done);

    // Moves every service key an older build kept in the table to the keyring, so that no key
    // stays in the clear until it is first read. Throws as string() does.
    void moveServiceKeysToKeyring();

    // The stored settings, each unreadable field at its default; the defaults when nothing is
    // stored or the table cannot be read. Never fails.
    AppSettings loadSettings() const;
    void save(const AppSettings& settings);

    // The JSON value kept under `key`; none when absent, unreadable or not JSON. Never fails.
    std::optional<QJsonValue> json(const QString& key);
    void setJSON(const std::optional<QJsonValue>& value, const QString& key);

    // Typed values: T gives `QJsonValue toJson() const` and `static std::optional<T> fromJson(const QJsonValue&)`,
    // writing instants through JsonInstant.
    template <typename T>
    std::optional<T> codable(const QString& key)
    {
        const std::optional<QJsonValue> value = json(key);
        return value ? T::fromJson(*value) : std::nullopt;
    }
    template <typename T>
    void setCodable(const std::optional<T>& value, const QString& key)
    {
        setJSON(value ? std::optional<QJsonValue>(value->toJson()) : std::nullopt, key);
    }

private:
    std::optional<QString> storedValue(const QString& key) const;
    void storeValue(const std::optional<QString>& value, const QString& key);
    std::optional<QString> serviceKey(const QString& key);

    DatabaseManager& m_db;
    const OstrelClock& m_clock;
    SecretStore& m_secrets;
    // Keyring answers that come after the store went are dropped.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace ostrel
