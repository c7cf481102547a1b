#include "Platform/Testing/MemorySecretStore.h"

namespace platform {

namespace {

const QString unavailable = QStringLiteral("No keyring is running.");

} // namespace

std::optional<QString> MemorySecretStore::secret(const QString& key)
{
    requireAvailable();
    const auto found = m_secrets.constFind(key);
    return found == m_secrets.cend() ? std::nullopt : std::optional(*found);
}

void MemorySecretStore::setSecret(const QString& key, const std::optional<QString>& value, Written done)
{
    // Answers at once, as a keyring that is quick.
    std::optional<QString> problem;
    if (!m_available)
        problem = unavailable;
    else if (value)
        m_secrets.insert(key, *value);
    else
        m_secrets.remove(key);
    if (done)
        done(problem);
}

void MemorySecretStore::requireAvailable() const
{
    if (!m_available)
        throw ostrel::SecretStore::Unavailable(unavailable);
}

} // namespace platform
