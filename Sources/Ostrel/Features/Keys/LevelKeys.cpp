#include "Ostrel/Features/Keys/LevelKeys.h"

#include "Ostrel/App/Peek.h"
#include "OstrelCore/Services/LevelRules.h"
#include "Platform/Backlight.h"
#include "Platform/OutputVolume.h"

namespace ostrel {

LevelKeys::LevelKeys(platform::OutputVolume& volume, platform::Backlight& backlight, std::function<bool()> canShowLevel,
    std::function<void(const Peek&)> showPeek)
    : m_volume(volume)
    , m_backlight(backlight)
    , m_canShowLevel(std::move(canShowLevel))
    , m_showPeek(std::move(showPeek))
{
}

bool LevelKeys::canHandle(platform::MediaKey key) const
{
    using platform::MediaKey;
    if (key == MediaKey::BrightnessUp || key == MediaKey::BrightnessDown)
        return m_backlight.level().has_value();
    return m_volume.volume().has_value();
}

bool LevelKeys::pressed(platform::MediaKey key, bool fine)
{
    if (!m_canShowLevel())
        return false;
    using platform::MediaKey;
    switch (key) {
    case MediaKey::VolumeUp:
    case MediaKey::VolumeDown: return stepVolume(key == MediaKey::VolumeUp, fine);
    case MediaKey::Mute: return toggleMute();
    case MediaKey::BrightnessUp:
    case MediaKey::BrightnessDown: return stepBrightness(key == MediaKey::BrightnessUp, fine);
    }
    return false;
}

bool LevelKeys::stepVolume(bool up, bool fine)
{
    const std::optional<float> volume = m_volume.volume();
    if (!volume)
        return false;
    const float level = float(LevelRules::stepped(m_volume.isMuted() ? 0 : *volume, up, fine));
    if (!m_volume.setVolume(level))
        return false;
    // Stepping down to nothing mutes; any step up from a muted output unmutes it.
    m_volume.setMuted(level == 0);
    m_showPeek({Peek::Level {LevelKind::volume(level == 0), level}});
    return true;
}

bool LevelKeys::toggleMute()
{
    const std::optional<float> volume = m_volume.volume();
    if (!volume || !m_volume.setMuted(!m_volume.isMuted()))
        return false;
    const bool muted = m_volume.isMuted();
    m_showPeek({Peek::Level {LevelKind::volume(muted), muted ? 0 : *volume}});
    return true;
}

bool LevelKeys::stepBrightness(bool up, bool fine)
{
    const std::optional<float> brightness = m_backlight.level();
    if (!brightness)
        return false;
    const float level = float(LevelRules::stepped(*brightness, up, fine));
    if (!m_backlight.setLevel(level))
        return false;
    m_showPeek({Peek::Level {LevelKind::brightness(), level}});
    return true;
}

} // namespace ostrel
