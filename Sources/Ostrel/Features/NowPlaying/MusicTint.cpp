#include "Ostrel/Features/NowPlaying/MusicTint.h"

#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/Features/NowPlaying/NowPlayingCenter.h"

namespace ostrel {

viewkit::Color musicTint(const NowPlayingCenter& center)
{
    const std::optional<QColor>& accent = center.artworkColor();
    return accent ? Tint::adaptive(*accent) : Tint::music;
}

} // namespace ostrel
