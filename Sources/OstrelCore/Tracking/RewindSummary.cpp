#include "OstrelCore/Tracking/RewindSummary.h"

#include <QHashFunctions>

namespace ostrel {

size_t qHash(const RewindSummary& s, size_t seed)
{
    return qHashMulti(seed, s.since, s.sinceBoot, s.activeSeconds, s.breaks, s.screenshots, s.copies, s.voiceNotes,
        qHashRange(s.topApps.begin(), s.topApps.end()));
}

} // namespace ostrel
