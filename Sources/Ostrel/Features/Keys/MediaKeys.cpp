#include "Ostrel/Features/Keys/MediaKeys.h"

#include "Ostrel/Features/Keys/KeyLog.h"

namespace ostrel {

MediaKeys::MediaKeys(platform::MediaKeyGrabber& grabber, std::function<bool(platform::MediaKey)> canHandle,
    Handler handle, QObject* parent)
    : QObject(parent)
    , m_grabber(grabber)
    , m_canHandle(std::move(canHandle))
    , m_handle(std::move(handle))
{
}

MediaKeys::~MediaKeys() = default;

void MediaKeys::start()
{
    if (!m_installed)
        m_retry.start();
}

void MediaKeys::stop()
{
    m_retry.stop();
    m_grabs.clear();
    m_installed = false;
}

bool MediaKeys::install()
{
    if (!m_grabber.isAvailable())
        return false;
    using platform::MediaKey;
    for (MediaKey key :
        {MediaKey::VolumeUp, MediaKey::VolumeDown, MediaKey::Mute, MediaKey::BrightnessUp, MediaKey::BrightnessDown}) {
        if (!m_canHandle(key))
            continue;
        try {
            m_grabs[key] = m_grabber.grab(key, [this, key](bool fine) { m_handle(key, fine); });
        } catch (const platform::KeyGrabError& error) {
            qCWarning(keysLog, "%s stays with the desktop: %s", qPrintable(platform::displayName(key)), error.what());
        }
    }
    m_installed = true;
    return true;
}

} // namespace ostrel
