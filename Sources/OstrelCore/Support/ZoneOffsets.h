#pragma once

#include <QTimeZone>

#include <limits>

class QDateTime;

namespace ostrel {

// A zone's offsets from UTC, with the stretch between two transitions that held the last answer
// remembered: instants that come in time order (a sheet's rows) mostly fall in the stretch of the
// one before, and asking the zone costs a search and an allocation each time.
class ZoneOffsets {
public:
    explicit ZoneOffsets(QTimeZone zone);

    // The offset in milliseconds at the instant; the instant must be valid.
    qint64 offsetMs(const QDateTime& instant);
    // Milliseconds from 1970-01-01 00:00 on the zone's wall clock.
    qint64 localMs(const QDateTime& instant);

private:
    // The same with the instant's milliseconds since the epoch already read (a costly call).
    qint64 offsetMs(const QDateTime& instant, qint64 at);

    QTimeZone m_zone;
    qint64 m_from = 0;
    qint64 m_to = 0;
    qint64 m_offset = 0;
};

} // namespace ostrel
