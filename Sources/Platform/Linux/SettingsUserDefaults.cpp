#include "Platform/Linux/SettingsUserDefaults.h"

#include "OstrelCore/Support/UserFolders.h"
#include "Platform/Linux/DefaultsFile.h"

#include <QDir>

#include <stdexcept>

namespace platform {

namespace {

const QString& checkedDomain(const QString& domain)
{
    if (!UserDefaults::isDomainName(domain))
        throw std::invalid_argument("not a user-defaults domain: " + domain.toStdString());
    return domain;
}

} // namespace

SettingsUserDefaults::SettingsUserDefaults(const QString& domain, const QString& folder)
    : m_domain(checkedDomain(domain))
    , m_folder(folder)
    , m_file(DefaultsFile::open(QDir::cleanPath(QDir(folder).absoluteFilePath(domain + QStringLiteral(".conf")))))
{
}

SettingsUserDefaults::~SettingsUserDefaults() = default;

QString SettingsUserDefaults::defaultFolder()
{
    return QDir(ostrel::UserFolders::config()).filePath(QStringLiteral("Tavrin"));
}

std::optional<QVariant> SettingsUserDefaults::value(const QString& key) const
{
    return m_file->value(key);
}

void SettingsUserDefaults::setValue(const QString& key, const QVariant& value)
{
    m_file->setValue(key, value);
    emit changed(key);
}

void SettingsUserDefaults::remove(const QString& key)
{
    m_file->remove(key);
    emit changed(key);
}

std::unique_ptr<UserDefaults> SettingsUserDefaults::suite(const QString& name) const
{
    if (!isDomainName(name) || name == m_domain)
        return nullptr;
    return std::make_unique<SettingsUserDefaults>(name, m_folder);
}

QString SettingsUserDefaults::fileName() const
{
    return m_file->path();
}

} // namespace platform
