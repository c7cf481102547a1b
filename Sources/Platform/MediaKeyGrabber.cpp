#include "Platform/MediaKeyGrabber.h"

namespace platform {

QString displayName(MediaKey key)
{
    switch (key) {
    case MediaKey::VolumeUp: return QStringLiteral("Volume Up");
    case MediaKey::VolumeDown: return QStringLiteral("Volume Down");
    case MediaKey::Mute: return QStringLiteral("Mute");
    case MediaKey::BrightnessUp: return QStringLiteral("Brightness Up");
    case MediaKey::BrightnessDown: return QStringLiteral("Brightness Down");
    }
    return {};
}

} // namespace platform
