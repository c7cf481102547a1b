#include "Ostrel/Features/Keys/LevelKeys.h"

#include "Ostrel/App/Peek.h"
#include "OstrelCore/Notch/LevelRules.h"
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
    using platform::MediaKey;
    std::optional<Peek> level;
    switch (key) {
    case MediaKey::VolumeUp:
    case MediaKey::VolumeDown: level = stepVolume(key == MediaKey::VolumeUp, fine); break;
    case MediaKey::Mute: level = toggleMute(); break;
    case MediaKey::BrightnessUp:
    case MediaKey::BrightnessDown: level = stepBrightness(key == MediaKey::BrightnessUp, fine); break;
    }
    if (level && m_canShowLevel())
        m_showPeek(*level);
    return level.has_value();
}

std::optional<Peek> LevelKeys::stepVolume(bool up, bool fine)
{
    const std::optional<float> volume = m_volume.volume();
    if (!volume)
        return std::nullopt;
    const float level = float(LevelRules::stepped(m_volume.isMuted() ? 0 : *volume, up, fine));
    if (!m_volume.setVolume(level))
        return std::nullopt;
    // Stepping down to nothing mutes; any step up from a muted output unmutes it.
    m_volume.setMuted(level == 0);
    return Peek {Peek::Level {LevelKind::volume(level == 0), level}};
}

std::optional<Peek> LevelKeys::toggleMute()
{
    const std::optional<float> volume = m_volume.volume();
    if (!volume || !m_volume.setMuted(!m_volume.isMuted()))
        return std::nullopt;
    const bool muted = m_volume.isMuted();
    return Peek {Peek::Level {LevelKind::volume(muted), muted ? 0 : *volume}};
}

std::optional<Peek> LevelKeys::stepBrightness(bool up, bool fine)
{
    const std::optional<float> brightness = m_backlight.level();
    if (!brightness)
        return std::nullopt;
    const float level = float(LevelRules::stepped(*brightness, up, fine));
    if (!m_backlight.setLevel(level))
        return std::nullopt;
    return Peek {Peek::Level {LevelKind::brightness(), level}};
}

} // namespace ostrel
