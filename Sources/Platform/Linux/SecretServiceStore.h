#pragma once

#include "OstrelCore/Persistence/SecretStore.h"

namespace platform {

// Secrets in the desktop's keyring through the freedesktop Secret Service (gnome-keyring, KWallet
// and others), never in a plain file. Each call waits for the keyring's answer.
class SecretServiceStore final : public ostrel::SecretStore {
public:
    // `service` groups this application's entries in the keyring.
    explicit SecretServiceStore(QString service = QStringLiteral("Tavrin"));

    std::optional<QString> secret(const QString& key) override;
    void setSecret(const QString& key, const std::optional<QString>& value) override;

private:
    QString m_service;
};

} // namespace platform
