#pragma once

#include "Platform/UserDefaults.h"

namespace platform {

class DefaultsFile;

// User defaults in an INI file per domain, "<folder>/<domain>.conf". The standard domain of this
// application is "app.tavrin.mac"; suites of other domains sit beside it. A file is read once, when
// first named, and every object naming it shares its values; writes are saved on a thread of their
// own, all of them by the time the last object naming a file is gone.
class SettingsUserDefaults final : public UserDefaults {
public:
    static constexpr const char* kStandardDomain = "app.tavrin.mac";

    // `folder` defaults to the user's configuration folder + "/Tavrin".
    explicit SettingsUserDefaults(
        const QString& domain = QString::fromLatin1(kStandardDomain), const QString& folder = defaultFolder());
    ~SettingsUserDefaults() override;

    static QString defaultFolder();

    std::optional<QVariant> value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;
    std::unique_ptr<UserDefaults> suite(const QString& name) const override;

    QString fileName() const;

private:
    QString m_domain;
    QString m_folder;
    std::shared_ptr<DefaultsFile> m_file;
};

} // namespace platform
