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
    // The workspace is asked for first, by the model; the other services are made when first asked
    // for, most of them once the tray item is up.
    auto workspace = std::make_unique<LinuxWorkspace>(QDBusConnection::sessionBus());
    const LinuxWorkspace& linuxWorkspace = *workspace;
    const DesktopEntries& entries = linuxWorkspace.desktopEntries();
    parts.workspace = std::move(workspace);
    auto windowBackdrop = std::make_unique<X11WindowBackdrop>();
    WindowBackdrop& backdrop = *windowBackdrop;
    parts.windowBackdrop = std::move(windowBackdrop);
    parts.panelWindows = [&backdrop] { return std::make_unique<X11PanelWindows>(backdrop); };
    parts.userDefaults = [] { return std::make_unique<SettingsUserDefaults>(); };
    parts.idleTime = [] { return std::make_unique<XScreenSaverIdleTime>(); };
    parts.systemEvents = [] { return std::make_unique<LinuxSystemEvents>(LinuxSystemEvents::Sources {}); };
    parts.screens = [] { return std::make_unique<QtScreens>(); };
    parts.loginItem = [] { return std::make_unique<AutostartLoginItem>(); };
    parts.bootTime = [] { return std::make_unique<ProcBootTime>(); };
    parts.systemSound = [] { return std::make_unique<AudioSystemSound>(); };
    parts.accessibility = [] { return std::make_unique<AtspiAccessibility>(); };
    // A sender's name is outside text: it is only ever matched against the installed entries.
    parts.notificationCapture = [&entries] {
        return std::make_unique<BusNotificationCapture>([&entries](const QString& name) {
            const auto entry = entries.lookup(name);
            return entry ? entry->id : QString();
        });
    };
    parts.folderEvents = [] { return std::make_unique<InotifyFolderEvents>(); };
    parts.screenshotLocation = [] { return std::make_unique<DesktopScreenshotLocation>(); };
    parts.thumbnails = [] { return std::make_unique<FreedesktopThumbnails>(); };
    parts.keyEvents = [] { return std::make_unique<X11KeyEventSource>(); };
    parts.hotKeys = [] { return std::make_unique<X11HotKeys>(); };
    parts.mediaKeys = [] { return std::make_unique<X11MediaKeys>(); };
    parts.syntheticKeys = [] { return std::make_unique<XTestSyntheticKeys>(); };
    parts.pasteboard = [] { return std::make_unique<X11Pasteboard>(); };
    parts.outputVolume = [] { return std::make_unique<PulseOutputVolume>(); };
    parts.backlight = [] { return std::make_unique<SysfsBacklight>(); };
    parts.globalPointer = [] { return std::make_unique<XInputGlobalPointer>(); };
    parts.permissionProbe = [] { return std::make_unique<LinuxPermissionProbe>(); };
    parts.systemMonitor = [&linuxWorkspace] { return std::make_unique<ProcSystemMonitor>(linuxWorkspace); };
    parts.processSignals = [] { return std::make_unique<PidfdProcessSignals>(); };
    parts.motionPreference = [] { return std::make_unique<GSettingsMotionPreference>(); };
    parts.microphone = [] { return std::make_unique<PulseMicrophone>(); };
    parts.speechEngine = [] { return std::make_unique<SphinxSpeechEngine>(); };
    parts.audioEncoder = makeLinuxAudioEncoder;
    parts.mediaPlayers = [] { return std::make_unique<MprisMediaPlayerControl>(QDBusConnection::sessionBus()); };
    parts.frontWindowCloser = [] { return std::make_unique<EwmhFrontWindowCloser>(); };
    parts.openWith = [&entries] { return std::make_unique<DesktopEntryOpener>(entries); };
    parts.contacts = makeLinuxContacts;
    parts.systemAudioTap = [] { return std::make_unique<PulseSystemAudioTap>(); };
    parts.trackTranscriber
        = [] { return std::make_unique<SphinxTrackTranscriber>(SphinxDecoders::defaultModelFolder()); };
    parts.nowPlayingWatcher = [] { return std::make_unique<MprisNowPlayingWatcher>(QDBusConnection::sessionBus()); };
    return std::make_unique<PlatformServices>(std::move(parts));
}

} // namespace platform
