#include "OstrelCore/Tracking/AppInterval.h"

#include "OstrelCore/Support/HashOptional.h"
#include "OstrelCore/Support/Instants.h"

#include <algorithm>

namespace ostrel {

double AppInterval::overlap(const QDateTime& from, const QDateTime& to) const
{
    const double seconds = secondsBetween(std::max(start, from), std::min(end, to));
    return std::max(seconds, 0.0);
}

ColumnValues AppInterval::columnValues() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("day"), day}, {QStringLiteral("bundle_id"), bundleId},
        {QStringLiteral("name"), name}, {QStringLiteral("bundle_path"), bundlePath},
        {QStringLiteral("start_at"), start}, {QStringLiteral("end_at"), end}};
}

AppInterval AppInterval::fromRow(const Row& row)
{
    return {row.text(QStringLiteral("id")), row.text(QStringLiteral("day")), row.text(QStringLiteral("bundle_id")),
        row.text(QStringLiteral("name")), row.optionalText(QStringLiteral("bundle_path")),
        row.instant(QStringLiteral("start_at")), row.instant(QStringLiteral("end_at"))};
}

size_t qHash(const AppInterval& i, size_t seed)
{
    return qHashMulti(seed, i.id, i.day, i.bundleId, i.name, hashOptional(i.bundlePath), i.start, i.end);
}

} // namespace ostrel
