// Now playing: the helper follows the music setting, and a new song may announce itself.
#include "Ostrel/App/AppModel.h"

#include "Ostrel/Features/NowPlaying/NowPlayingCenter.h"
#include "Platform/PlatformServices.h"

namespace ostrel {

bool AppModel::musicLive() const
{
    const AppSettings& current = settings();
    if (!current.liveNotch || !current.musicInNotch)
        return false;
    const std::optional<NowPlayingTrack>& track = m_nowPlaying->track();
    return track && track->isPlaying;
}

void AppModel::applyMusicSetting()
{
    // With no player running the helper would only wait: it starts when the first one comes. A
    // centre without the helper's library says at once that music is unavailable.
    if (settings.untracked().musicInNotch && (m_platform.nowPlayingWatcher().anyPlayer() || !m_nowPlaying->library))
        m_nowPlaying->start();
    else
        m_nowPlaying->stop();
}

void AppModel::songStarted()
{
    const AppSettings& current = settings.untracked();
    if (!current.musicInNotch || !current.showPeeks || !current.liveNotch)
        return;
    if (prompterActive.untracked() || isFullscreen.untracked() || m_panelOpen.untracked())
        return;
    if (!tracker.untracked().current() || peek.untracked())
        return;
    peek = Peek {Peek::NowPlaying {}};
}

} // namespace ostrel
