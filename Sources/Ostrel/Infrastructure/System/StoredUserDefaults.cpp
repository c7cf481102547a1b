#include "Ostrel/Infrastructure/System/StoredUserDefaults.h"

#include "Platform/UserDefaults.h"

namespace ostrel {

StoredUserDefaults::StoredUserDefaults(platform::UserDefaults& defaults)
    : m_defaults(defaults)
{
    connect(&m_defaults, &platform::UserDefaults::changed, this, [this](const QString& key) { changed(key); });
}

std::optional<QVariant> StoredUserDefaults::load(const QString& key) const
{
    return m_defaults.value(key);
}

void StoredUserDefaults::store(const QString& key, const QVariant& value)
{
    m_defaults.setValue(key, value);
}

} // namespace ostrel
