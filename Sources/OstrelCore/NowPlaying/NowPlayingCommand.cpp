#include "OstrelCore/NowPlaying/NowPlayingCommand.h"

#include <cmath>

namespace ostrel {

QString NowPlayingCommand::line() const
{
    switch (m_kind) {
    case Kind::togglePlayPause: return QStringLiteral("toggle");
    case Kind::next: return QStringLiteral("next");
    case Kind::previous: return QStringLiteral("previous");
    case Kind::seek: break;
    }
    // The helper reads a full stop as the decimal separator whatever the user's locale;
    // QString::asprintf never localises.
    const double target = std::isnan(m_seconds) || m_seconds < 0 ? 0.0 : m_seconds;
    return QStringLiteral("seek ") + QString::asprintf("%.2f", target);
}

} // namespace ostrel
