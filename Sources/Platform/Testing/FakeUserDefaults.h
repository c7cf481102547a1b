#pragma once

#include "Platform/UserDefaults.h"

#include <QHash>

namespace platform {

// User defaults in memory. Suites opened from one fake share its storage, as files of one folder do.
class FakeUserDefaults final : public UserDefaults {
public:
    explicit FakeUserDefaults(const QString& domain = QStringLiteral("app.tavrin.mac"));

    std::optional<QVariant> value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;
    std::unique_ptr<UserDefaults> suite(const QString& name) const override;

private:
    using Domains = QHash<QString, QHash<QString, QVariant>>;
    FakeUserDefaults(QString domain, std::shared_ptr<Domains> domains);

    QString m_domain;
    std::shared_ptr<Domains> m_domains;
};

} // namespace platform
