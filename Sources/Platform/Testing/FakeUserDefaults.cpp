#include "Platform/Testing/FakeUserDefaults.h"

namespace platform {

FakeUserDefaults::FakeUserDefaults(const QString& domain)
    : FakeUserDefaults(domain, std::make_shared<Domains>())
{
}

FakeUserDefaults::FakeUserDefaults(QString domain, std::shared_ptr<Domains> domains)
    : m_domain(std::move(domain))
    , m_domains(std::move(domains))
{
}

std::optional<QVariant> FakeUserDefaults::value(const QString& key) const
{
    const auto& values = (*m_domains)[m_domain];
    const auto found = values.constFind(key);
    if (found == values.constEnd())
        return std::nullopt;
    return *found;
}

void FakeUserDefaults::setValue(const QString& key, const QVariant& value)
{
    (*m_domains)[m_domain].insert(key, value);
    emit changed(key);
}

void FakeUserDefaults::remove(const QString& key)
{
    (*m_domains)[m_domain].remove(key);
    emit changed(key);
}

std::unique_ptr<UserDefaults> FakeUserDefaults::suite(const QString& name) const
{
    if (!isDomainName(name) || name == m_domain)
        return nullptr;
    return std::unique_ptr<UserDefaults>(new FakeUserDefaults(name, m_domains));
}

} // namespace platform
