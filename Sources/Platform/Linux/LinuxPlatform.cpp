#include "Platform/Linux/LinuxPlatform.h"

#include "Platform/Linux/AtspiAccessibility.h"
#include "Platform/Linux/AudioSystemSound.h"
#include "Platform/Linux/AutostartLoginItem.h"
#include "Platform/Linux/BusNotificationCapture.h"
#include "Platform/Linux/DesktopEntryOpener.h"
#include "Platform/Linux/DesktopScreenshotLocation.h"
#include "Platform/Linux/EwmhFrontWindowCloser.h"
#include "Platform/Linux/GSettingsMotionPreference.h"
#include "Platform/Linux/FreedesktopThumbnails.h"
#include "Platform/Linux/InotifyFolderEvents.h"
#include "Platform/Linux/LinuxPermissionProbe.h"
#include "Platform/Linux/LinuxSystemEvents.h"
#include "Platform/Linux/LinuxWorkspace.h"
#include "Platform/Linux/LoadedAudioEncoder.h"
#include "Platform/Linux/LoadedContacts.h"
#include "Platform/Linux/PidfdProcessSignals.h"
#include "Platform/Linux/MprisMediaPlayerControl.h"
#include "Platform/Linux/MprisNowPlayingWatcher.h"
#include "Platform/Linux/ProcBootTime.h"
#include "Platform/Linux/ProcSystemMonitor.h"
#include "Platform/Linux/PulseMicrophone.h"
#include "Platform/Linux/PulseOutputVolume.h"
#include "Platform/Linux/QtScreens.h"
#include "Platform/Linux/SettingsUserDefaults.h"
#include "Platform/Linux/SphinxSpeechEngine.h"
#include "Platform/Linux/SysfsBacklight.h"
#include "Platform/Linux/X11HotKeys.h"
#include "Platform/Linux/X11KeyEventSource.h"
#include "Platform/Linux/PulseSystemAudioTap.h"
#include "Platform/Linux/SphinxTrackTranscriber.h"
#include "Platform/Linux/X11MediaKeys.h"
#include "Platform/Linux/X11Pasteboard.h"
#include "Platform/Linux/X11PanelWindows.h"
#include "Platform/Linux/X11WindowBackdrop.h"
#include "Platform/Linux/XInputGlobalPointer.h"
#include "Platform/Linux/XScreenSaverIdleTime.h"
#include "Platform/Linux/XTestSyntheticKeys.h"

namespace platform {

std::unique_ptr<Contacts> makeLinuxContacts()
{
    return std::make_unique<LoadedContacts>(
        QStringLiteral("libTavrinAddressBook.so"), QStringLiteral(TAVRIN_ADDRESS_BOOK_MODULE));
}

std::unique_ptr<AudioEncoder> makeLinuxAudioEncoder()
{
    return std::make_unique<LoadedAudioEncoder>(
        QStringLiteral("libTavrinAudioEncoding.so"), QStringLiteral(TAVRIN_AUDIO_ENCODING_MODULE));
}

std::unique_ptr<PlatformServices> makeLinuxPlatform()
{
    PlatformServices::Parts parts;
    parts.userDefaults = std::make_unique<SettingsUserDefaults>();
    parts.idleTime = std::make_unique<XScreenSaverIdleTime>();
    auto workspace = std::make_unique<LinuxWorkspace>(QDBusConnection::sessionBus());
    const LinuxWorkspace& linuxWorkspace = *workspace;
    parts.workspace = std::move(workspace);
    parts.systemEvents = std::make_unique<LinuxSystemEvents>(LinuxSystemEvents::Sources {});
    parts.screens = std::make_unique<QtScreens>();
    parts.loginItem = std::make_unique<AutostartLoginItem>();
    parts.bootTime = std::make_unique<ProcBootTime>();
    parts.systemSound = std::make_unique<AudioSystemSound>();
    parts.accessibility = std::make_unique<AtspiAccessibility>();
    // A sender's name is outside text: it is only ever matched against the installed entries.
    parts.notificationCapture
        = std::make_unique<BusNotificationCapture>([&entries = linuxWorkspace.desktopEntries()](const QString& name) {
              const auto entry = entries.lookup(name);
              return entry ? entry->id : QString();
          });
    parts.folderEvents = std::make_unique<InotifyFolderEvents>();
    parts.screenshotLocation = std::make_unique<DesktopScreenshotLocation>();
    parts.thumbnails = std::make_unique<FreedesktopThumbnails>();
    parts.keyEvents = std::make_unique<X11KeyEventSource>();
    parts.hotKeys = std::make_unique<X11HotKeys>();
    parts.mediaKeys = std::make_unique<X11MediaKeys>();
    parts.syntheticKeys = std::make_unique<XTestSyntheticKeys>();
    parts.pasteboard = std::make_unique<X11Pasteboard>();
    parts.outputVolume = std::make_unique<PulseOutputVolume>();
    parts.backlight = std::make_unique<SysfsBacklight>();
    parts.windowBackdrop = std::make_unique<X11WindowBackdrop>();
    parts.panelWindows = std::make_unique<X11PanelWindows>(*parts.windowBackdrop);
    parts.globalPointer = std::make_unique<XInputGlobalPointer>();
    parts.permissionProbe = std::make_unique<LinuxPermissionProbe>();
    parts.systemMonitor = std::make_unique<ProcSystemMonitor>(linuxWorkspace);
    parts.processSignals = std::make_unique<PidfdProcessSignals>();
    parts.motionPreference = std::make_unique<GSettingsMotionPreference>();
    parts.microphone = std::make_unique<PulseMicrophone>();
    parts.speechEngine = std::make_unique<SphinxSpeechEngine>();
    parts.audioEncoder = makeLinuxAudioEncoder();
    parts.mediaPlayers = std::make_unique<MprisMediaPlayerControl>(QDBusConnection::sessionBus());
    parts.frontWindowCloser = std::make_unique<EwmhFrontWindowCloser>();
    parts.openWith = std::make_unique<DesktopEntryOpener>(linuxWorkspace.desktopEntries());
    parts.contacts = makeLinuxContacts();
    parts.systemAudioTap = std::make_unique<PulseSystemAudioTap>();
    parts.trackTranscriber = std::make_unique<SphinxTrackTranscriber>(SphinxDecoders::defaultModelFolder());
    parts.nowPlayingWatcher = std::make_unique<MprisNowPlayingWatcher>(QDBusConnection::sessionBus());
    return std::make_unique<PlatformServices>(std::move(parts));
}

} // namespace platform
