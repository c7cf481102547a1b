#include "OstrelCore/Tracking/WorkSessionRecord.h"

#include "OstrelCore/Support/HashOptional.h"

namespace ostrel {

ColumnValues WorkSessionRecord::columnValues() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("day"), day}, {QStringLiteral("started_at"), startedAt},
        {QStringLiteral("last_active_at"), lastActiveAt}, {QStringLiteral("ended_at"), endedAt},
        {QStringLiteral("active_seconds"), activeSeconds}, {QStringLiteral("end_reason"), endReason}};
}

WorkSessionRecord WorkSessionRecord::fromRow(const Row& row)
{
    return {row.text(QStringLiteral("id")), row.text(QStringLiteral("day")), row.instant(QStringLiteral("started_at")),
        row.instant(QStringLiteral("last_active_at")), row.optionalInstant(QStringLiteral("ended_at")),
        row.integer(QStringLiteral("active_seconds")), row.optionalText(QStringLiteral("end_reason"))};
}

size_t qHash(const WorkSessionRecord& r, size_t seed)
{
    return qHashMulti(seed, r.id, r.day, r.startedAt, r.lastActiveAt, hashOptional(r.endedAt), r.activeSeconds,
        hashOptional(r.endReason));
}

} // namespace ostrel
