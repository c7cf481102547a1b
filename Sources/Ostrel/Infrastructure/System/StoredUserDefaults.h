#pragma once

#include "ViewKit/StoredDefaults.h"

#include <QObject>

namespace platform {
class UserDefaults;
}

namespace ostrel {

// The platform's user defaults as views read them: a key written through them, by any page,
// redraws the views that read it.
class StoredUserDefaults final : public QObject, public viewkit::StoredDefaults {
public:
    explicit StoredUserDefaults(platform::UserDefaults& defaults);

protected:
    std::optional<QVariant> load(const QString& key) const override;
    void store(const QString& key, const QVariant& value) override;

private:
    platform::UserDefaults& m_defaults;
};

} // namespace ostrel
