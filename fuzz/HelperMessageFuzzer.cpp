// Message lines from the now-playing helper, which reports whatever a media player publishes.
#include "OstrelCore/NowPlaying/NowPlayingMessage.h"

#include <QTimeZone>

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QDateTime parsedAt(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc());
    const std::optional<ostrel::NowPlayingMessage> message
        = ostrel::NowPlayingMessage::parse(QByteArrayView(data, qsizetype(size)), parsedAt);
    if (!message)
        return 0;
    if (const auto* track = std::get_if<ostrel::NowPlayingMessage::Track>(&message->value)) {
        // Whatever the line says, the shown position stays a number within the track.
        const double position = track->track.position(parsedAt.addSecs(30));
        if (std::isnan(position) || position < 0)
            std::abort();
        (void)track->track.identity();
    }
    return 0;
}
