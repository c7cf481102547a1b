#pragma once

#include "OstrelCore/Persistence/SecretStore.h"

#include <QObject>
#include <QStringList>

#include <map>

namespace platform {

// Secrets in the desktop's keyring through the freedesktop Secret Service (gnome-keyring, KWallet
// and others), never in a plain file. The keyring is read in the background, one key after
// another, and each key once a session: a read answers at once from what the keyring said, and a
// key it has not answered for yet is unavailable for the moment, never waited for. Writes are not
// waited for either: the caller hears whether the key was kept once the keyring answered.
class SecretServiceStore final : public ostrel::SecretStore {
public:
    // `readAhead` are asked for at once, so that they are known before they are needed; `service`
    // groups this application's entries in the keyring.
    explicit SecretServiceStore(const QStringList& readAhead = {}, QString service = QStringLiteral("Tavrin"));

    std::optional<QString> secret(const QString& key) override;
    void setSecret(const QString& key, const std::optional<QString>& value, Written done = {}) override;

private:
    void ask(const QString& key);
    void readNext();

    QString m_service;
    // What the keyring said of each key this session, or what was written since.
    std::map<QString, std::optional<QString>> m_known;
    // Why the keyring last refused a key; asked again at its next read.
    std::map<QString, QString> m_refused;
    QStringList m_toRead;
    bool m_reading = false;
    // Ends the answers' connections with the store.
    QObject m_answers;
};

} // namespace platform
