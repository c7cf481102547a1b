#include "Platform/Linux/LinuxPlatform.h"

#include "Platform/Linux/AtspiAccessibility.h"
#include "Platform/Linux/AudioSystemSound.h"
#include "Platform/Linux/AutostartLoginItem.h"
#include "Platform/Linux/BusNotificationCapture.h"
#include "Platform/Linux/ClockBootTime.h"
#include "Platform/Linux/DesktopEntryOpener.h"
#include "Platform/Linux/DesktopScreenshotLocation.h"
#include "Platform/Linux/EwmhFrontWindowCloser.h"
#include "Platform/Linux/XSettingsMotionPreference.h"
#include "Platform/Linux/FreedesktopThumbnails.h"
#include "Platform/Linux/InotifyFolderEvents.h"
#include "Platform/Linux/KnownApplications.h"
#include "Platform/Linux/LinuxPermissionProbe.h"
#include "Platform/Linux/LinuxSystemEvents.h"
#include "Platform/Linux/LinuxWorkspace.h"
#include "Platform/Linux/LoadedAudioEncoder.h"
#include "Platform/Linux/LoadedContacts.h"
#include "Platform/Linux/PidfdProcessSignals.h"
#include "Platform/Linux/MprisMediaPlayerControl.h"
#include "Platform/Linux/MprisNowPlayingWatcher.h"
#include "Platform/Linux/ProcSystemMonitor.h"
#include "Platform/Linux/PulseConnection.h"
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

namespace {

// The maker of a service that needs nothing to be made.
template <typename Service>
std::unique_ptr<Service> made()
{
    return std::make_unique<Service>();
}

} // namespace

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

void addMprisPlayers(PlatformServices::Parts& parts, const QDBusConnection& bus)
{
    // Commands go to the players the watcher follows; the model watches them from its start.
    auto watcher = std::make_unique<MprisNowPlayingWatcher>(bus);
    const MprisNowPlayingWatcher& players = *watcher;
    parts.nowPlayingWatcher = std::move(watcher);
    parts.mediaPlayers = [bus, &players] { return std::make_unique<MprisMediaPlayerControl>(bus, players); };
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
    parts.userDefaults = &made<SettingsUserDefaults>;
    parts.idleTime = &made<XScreenSaverIdleTime>;
    parts.systemEvents = [] { return std::make_unique<LinuxSystemEvents>(LinuxSystemEvents::Sources {}); };
    // Made first: its list is read again before any other receiver of Qt's screen signals reads it.
    parts.screens = std::make_unique<QtScreens>();
    parts.loginItem = [] { return std::make_unique<LoginItem>(std::make_shared<AutostartLoginItem>()); };
    parts.bootTime = &made<ClockBootTime>;
    parts.systemSound = &made<AudioSystemSound>;
    parts.accessibility = &made<AtspiAccessibility>;
    // A sender's name is outside text: it is only ever matched against the installed entries.
    parts.notificationCapture = [&entries] {
        return std::make_unique<BusNotificationCapture>(
            [&entries](const QString& name) -> std::optional<InstalledApplication> {
                const auto entry = entries.lookup(name);
                if (!entry)
                    return std::nullopt;
                return InstalledApplication {KnownApplications::identifier(entry->id), entry->name, entry->path};
            });
    };
    parts.folderEvents = &made<InotifyFolderEvents>;
    parts.screenshotLocation = &made<DesktopScreenshotLocation>;
    parts.thumbnails = &made<FreedesktopThumbnails>;
    parts.keyEvents = &made<X11KeyEventSource>;
    parts.hotKeys = &made<X11HotKeys>;
    parts.mediaKeys = &made<X11MediaKeys>;
    parts.syntheticKeys = &made<XTestSyntheticKeys>;
    parts.pasteboard = &made<X11Pasteboard>;
    parts.outputVolume = [] { return std::make_unique<PulseOutputVolume>(PulseConnection::shared()); };
    parts.backlight = &made<SysfsBacklight>;
    parts.globalPointer = &made<XInputGlobalPointer>;
    parts.permissionProbe = [] { return std::make_unique<LinuxPermissionProbe>(PulseConnection::shared()); };
    parts.systemMonitor = [&linuxWorkspace] { return std::make_unique<ProcSystemMonitor>(linuxWorkspace); };
    parts.processSignals = &made<PidfdProcessSignals>;
    parts.motionPreference = &made<XSettingsMotionPreference>;
    parts.microphone = [] { return std::make_unique<PulseMicrophone>(PulseConnection::shared()); };
    parts.speechEngine = &made<SphinxSpeechEngine>;
    parts.audioEncoder = &makeLinuxAudioEncoder;
    addMprisPlayers(parts, QDBusConnection::sessionBus());
    parts.frontWindowCloser = &made<EwmhFrontWindowCloser>;
    parts.openWith = [&entries] { return std::make_unique<DesktopEntryOpener>(entries); };
    parts.contacts = &makeLinuxContacts;
    parts.systemAudioTap = [] { return std::make_unique<PulseSystemAudioTap>(PulseConnection::shared()); };
    parts.trackTranscriber
        = [] { return std::make_unique<SphinxTrackTranscriber>(SphinxDecoders::defaultModelFolder()); };
    return std::make_unique<PlatformServices>(std::move(parts));
}

} // namespace platform
