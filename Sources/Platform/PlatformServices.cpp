#include "Platform/PlatformServices.h"

#include <stdexcept>

namespace platform {

namespace {

template <typename T>
void require(const LazyPart<T>& part, const char* name)
{
    if (!part)
        throw std::invalid_argument(std::string("PlatformServices needs a ") + name);
}

} // namespace

PlatformServices::PlatformServices(Parts parts)
    : m_parts(std::move(parts))
    , m_accessibility([part = &m_parts.accessibility] {
        return std::make_unique<AccessibilityQueue>([part]() -> Accessibility& { return **part; });
    })
    , m_contacts([part = &m_parts.contacts] { return std::make_unique<ContactsLookup>(**part); })
{
    require(m_parts.userDefaults, "userDefaults");
    require(m_parts.idleTime, "idleTime");
    require(m_parts.workspace, "workspace");
    require(m_parts.systemEvents, "systemEvents");
    require(m_parts.screens, "screens");
    require(m_parts.loginItem, "loginItem");
    require(m_parts.bootTime, "bootTime");
    require(m_parts.systemSound, "systemSound");
    require(m_parts.accessibility, "accessibility");
    require(m_parts.notificationCapture, "notificationCapture");
    require(m_parts.folderEvents, "folderEvents");
    require(m_parts.screenshotLocation, "screenshotLocation");
    require(m_parts.thumbnails, "thumbnails");
    require(m_parts.keyEvents, "keyEvents");
    require(m_parts.hotKeys, "hotKeys");
    require(m_parts.mediaKeys, "mediaKeys");
    require(m_parts.syntheticKeys, "syntheticKeys");
    require(m_parts.pasteboard, "pasteboard");
    require(m_parts.outputVolume, "outputVolume");
    require(m_parts.backlight, "backlight");
    require(m_parts.windowBackdrop, "windowBackdrop");
    require(m_parts.motionPreference, "motionPreference");
    require(m_parts.microphone, "microphone");
    require(m_parts.speechEngine, "speechEngine");
    require(m_parts.audioEncoder, "audioEncoder");
    require(m_parts.panelWindows, "panelWindows");
    require(m_parts.globalPointer, "globalPointer");
    require(m_parts.permissionProbe, "permissionProbe");
    require(m_parts.systemMonitor, "systemMonitor");
    require(m_parts.processSignals, "processSignals");
    require(m_parts.mediaPlayers, "mediaPlayers");
    require(m_parts.frontWindowCloser, "frontWindowCloser");
    require(m_parts.openWith, "openWith");
    require(m_parts.contacts, "contacts");
    require(m_parts.systemAudioTap, "systemAudioTap");
    require(m_parts.trackTranscriber, "trackTranscriber");
    require(m_parts.nowPlayingWatcher, "nowPlayingWatcher");
}

PlatformServices::~PlatformServices() = default;

} // namespace platform
