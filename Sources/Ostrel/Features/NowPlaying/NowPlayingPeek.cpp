#include "Ostrel/Features/NowPlaying/NowPlayingPeek.h"

#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/NowPlaying/Equalizer.h"
#include "Ostrel/Features/NowPlaying/MusicArtwork.h"
#include "Ostrel/Features/NowPlaying/MusicTint.h"
#include "Ostrel/Features/NowPlaying/NowPlayingCenter.h"
#include "Ostrel/Features/NowPlaying/PlaybackControls.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View NowPlayingPeek::body() const
{
    const Color tint = musicTint(center);
    const std::optional<NowPlayingTrack>& track = center.track();
    return HStack(12,
        {
            View(MusicArtwork {center, 42, 9}),
            VStack(2, HorizontalAlignment::leading,
                {
                    Text(track ? track->title : QString())
                        .font(Typography::callout().withWeight(Font::Weight::semibold))
                        .foregroundColor(Palette::notchInk)
                        .lineLimit(1),
                    Text(track ? track->artist : QString())
                        .font(Typography::caption())
                        .foregroundColor(Palette::notchSecondary)
                        .lineLimit(1),
                }),
            Spacer(8),
            View(Equalizer {track && track->isPlaying, tint}),
            View(PlaybackControls {center, tint, PlaybackControls::Size::small}),
        });
}

} // namespace ostrel
