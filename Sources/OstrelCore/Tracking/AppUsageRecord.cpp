#include "OstrelCore/Tracking/AppUsageRecord.h"

#include "OstrelCore/Support/HashOptional.h"

namespace ostrel {

ColumnValues AppUsageRecord::columnValues() const
{
    return {{QStringLiteral("day"), day}, {QStringLiteral("bundle_id"), bundleId}, {QStringLiteral("name"), name},
        {QStringLiteral("bundle_path"), bundlePath}, {QStringLiteral("activations"), activations},
        {QStringLiteral("launches"), launches}, {QStringLiteral("foreground_seconds"), foregroundSeconds},
        {QStringLiteral("last_used_at"), lastUsedAt}};
}

AppUsageRecord AppUsageRecord::fromRow(const Row& row)
{
    return {row.text(QStringLiteral("day")), row.text(QStringLiteral("bundle_id")), row.text(QStringLiteral("name")),
        row.optionalText(QStringLiteral("bundle_path")), row.integer(QStringLiteral("activations")),
        row.integer(QStringLiteral("launches")), row.integer(QStringLiteral("foreground_seconds")),
        row.instant(QStringLiteral("last_used_at"))};
}

size_t qHash(const AppUsageRecord& r, size_t seed)
{
    return qHashMulti(seed, r.day, r.bundleId, r.name, hashOptional(r.bundlePath), r.activations, r.launches,
        r.foregroundSeconds, r.lastUsedAt);
}

} // namespace ostrel
