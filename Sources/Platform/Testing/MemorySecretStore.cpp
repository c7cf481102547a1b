#include "Platform/Testing/MemorySecretStore.h"

namespace platform {

std::optional<QString> MemorySecretStore::secret(const QString& key)
{
    requireAvailable();
    const auto found = m_secrets.constFind(key);
    return found == m_secrets.cend() ? std::nullopt : std::optional(*found);
}

void MemorySecretStore::setSecret(const QString& key, const std::optional<QString>& value)
{
    requireAvailable();
    if (value)
        m_secrets.insert(key, *value);
    else
        m_secrets.remove(key);
}

void MemorySecretStore::requireAvailable() const
{
    if (!m_available)
        throw ostrel::SecretStore::Unavailable(QStringLiteral("No keyring is running."));
}

} // namespace platform
