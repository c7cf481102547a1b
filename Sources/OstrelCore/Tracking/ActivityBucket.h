#pragma once

#include <QDateTime>

namespace ostrel {

// One time slot of a timeline and the foreground seconds inside it.
struct ActivityBucket {
    QDateTime start;
    QDateTime end;
    // At most the slot's length.
    double seconds = 0;

    // The share of the slot in [0, 1]; 0 for an empty slot.
    double fraction() const;

    bool operator==(const ActivityBucket&) const = default;
};

size_t qHash(const ActivityBucket& bucket, size_t seed = 0);

} // namespace ostrel
