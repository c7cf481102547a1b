#include "OstrelCore/Support/ZoneOffsets.h"

#include <QDateTime>

namespace ostrel {

ZoneOffsets::ZoneOffsets(QTimeZone zone)
    : m_zone(std::move(zone))
{
}

qint64 ZoneOffsets::offsetMs(const QDateTime& instant)
{
    return offsetMs(instant, instant.toMSecsSinceEpoch());
}

qint64 ZoneOffsets::offsetMs(const QDateTime& instant, qint64 at)
{
    if (at >= m_from && at < m_to)
        return m_offset;
    m_offset = qint64(m_zone.offsetFromUtc(instant)) * 1000;
    m_from = std::numeric_limits<qint64>::min();
    m_to = std::numeric_limits<qint64>::max();
    if (m_zone.hasTransitions()) {
        // The last change at or before the instant and the first after it bound its stretch.
        const QTimeZone::OffsetData before = m_zone.previousTransition(instant.addMSecs(1));
        const QTimeZone::OffsetData after = m_zone.nextTransition(instant);
        if (before.atUtc.isValid())
            m_from = before.atUtc.toMSecsSinceEpoch();
        if (after.atUtc.isValid())
            m_to = after.atUtc.toMSecsSinceEpoch();
        // A stretch that does not hold the instant (rules the zone cannot list) is not kept.
        if (!(at >= m_from && at < m_to)) {
            m_from = 0;
            m_to = 0;
        }
    }
    return m_offset;
}

qint64 ZoneOffsets::localMs(const QDateTime& instant)
{
    const qint64 at = instant.toMSecsSinceEpoch();
    return at + offsetMs(instant, at);
}

} // namespace ostrel
