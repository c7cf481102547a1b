#include "OstrelCore/NowPlaying/NowPlayingTrack.h"

#include "OstrelCore/Support/Instants.h"

#include <cmath>

namespace ostrel {

double NowPlayingTrack::position(const QDateTime& instant) const
{
    double p = elapsed;
    if (isPlaying) {
        // A playing track whose player reports no rate advances at normal speed.
        const double speed = rate > 0 ? rate : 1.0;
        p += secondsBetween(reportedAt, instant) * speed;
    }
    if (std::isnan(p) || p < 0)
        p = 0;
    if (duration > 0 && p > duration)
        p = duration;
    return p;
}

QString NowPlayingTrack::identity() const
{
    const QChar separator(0x0001);
    return title + separator + artist + separator + album;
}

} // namespace ostrel
