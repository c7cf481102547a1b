#include "Platform/Linux/SettingsUserDefaults.h"

#include "OstrelCore/Support/UserFolders.h"

#include <QDir>

#include <stdexcept>

namespace platform {

SettingsUserDefaults::SettingsUserDefaults(const QString& domain, const QString& folder)
    : m_domain(domain)
    , m_folder(folder)
    , m_settings(QDir(folder).filePath(domain + QStringLiteral(".conf")), QSettings::IniFormat)
{
    if (!isDomainName(domain))
        throw std::invalid_argument("not a user-defaults domain: " + domain.toStdString());
}

QString SettingsUserDefaults::defaultFolder()
{
    return QDir(ostrel::UserFolders::config()).filePath(QStringLiteral("Tavrin"));
}

std::optional<QVariant> SettingsUserDefaults::value(const QString& key) const
{
    m_settings.sync();
    if (!m_settings.contains(key))
        return std::nullopt;
    return m_settings.value(key);
}

void SettingsUserDefaults::setValue(const QString& key, const QVariant& value)
{
    m_settings.setValue(key, value);
    m_settings.sync();
    emit changed(key);
}

void SettingsUserDefaults::remove(const QString& key)
{
    m_settings.remove(key);
    m_settings.sync();
    emit changed(key);
}

std::unique_ptr<UserDefaults> SettingsUserDefaults::suite(const QString& name) const
{
    if (!isDomainName(name) || name == m_domain)
        return nullptr;
    return std::make_unique<SettingsUserDefaults>(name, m_folder);
}

} // namespace platform
