#include "ViewKit/StoredDefaults.h"

#include "Observation/Observable.h"

namespace viewkit {

// One observed revision per key read so far: reading a key reads its revision, a change of
// the key bumps it.
class StoredDefaults::Revisions {
public:
    Observable<int, Notify::always>& of(const QString& key)
    {
        auto& revision = revisions_[key];
        if (!revision) {
            revision = std::make_unique<Observable<int, Notify::always>>(0);
        }
        return *revision;
    }

private:
    std::map<QString, std::unique_ptr<Observable<int, Notify::always>>> revisions_;
};

StoredDefaults::StoredDefaults()
    : revisions_(std::make_unique<Revisions>())
{
}

StoredDefaults::~StoredDefaults() = default;

std::optional<QVariant> StoredDefaults::value(const QString& key) const
{
    revisions_->of(key).get();
    return load(key);
}

void StoredDefaults::changed(const QString& key)
{
    auto& revision = revisions_->of(key);
    revision.set(revision.untracked() + 1);
}

} // namespace viewkit
