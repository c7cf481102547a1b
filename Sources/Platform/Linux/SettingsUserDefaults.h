#pragma once

#include "Platform/UserDefaults.h"

#include <QSettings>

namespace platform {

// User defaults in an INI file per domain, "<folder>/<domain>.conf". The standard domain of this
// application is "app.tavrin.mac"; suites of other domains sit beside it.
class SettingsUserDefaults final : public UserDefaults {
public:
    static constexpr const char* kStandardDomain = "app.tavrin.mac";

    // `folder` defaults to the user's configuration folder + "/Tavrin".
    explicit SettingsUserDefaults(
        const QString& domain = QString::fromLatin1(kStandardDomain), const QString& folder = defaultFolder());

    static QString defaultFolder();

    std::optional<QVariant> value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;
    std::unique_ptr<UserDefaults> suite(const QString& name) const override;

    QString fileName() const { return m_settings.fileName(); }

private:
    QString m_domain;
    QString m_folder;
    mutable QSettings m_settings;
};

} // namespace platform
