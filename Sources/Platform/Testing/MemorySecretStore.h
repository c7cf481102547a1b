#pragma once

#include "OstrelCore/Persistence/SecretStore.h"

#include <QMap>

namespace platform {

// A keyring held in memory; switched off, it answers like a desktop without one.
class MemorySecretStore final : public ostrel::SecretStore {
public:
    std::optional<QString> secret(const QString& key) override;
    void setSecret(const QString& key, const std::optional<QString>& value, Written done = {}) override;

    void setAvailable(bool available) { m_available = available; }
    const QMap<QString, QString>& secrets() const { return m_secrets; }

private:
    void requireAvailable() const;

    QMap<QString, QString> m_secrets;
    bool m_available = true;
};

} // namespace platform
