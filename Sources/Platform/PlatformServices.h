#pragma once

#include "Platform/Accessibility.h"
#include "Platform/AccessibilityQueue.h"
#include "Platform/AudioFileWriter.h"
#include "Platform/Backlight.h"
#include "Platform/BootTime.h"
#include "Platform/Contacts.h"
#include "Platform/ContactsLookup.h"
#include "Platform/FolderEvents.h"
#include "Platform/FrontWindowCloser.h"
#include "Platform/GlobalPointer.h"
#include "Platform/HotKeys.h"
#include "Platform/IdleTime.h"
#include "Platform/KeyEventSource.h"
#include "Platform/LazyPart.h"
#include "Platform/LoginItem.h"
#include "Platform/MediaKeyGrabber.h"
#include "Platform/MediaPlayerControl.h"
#include "Platform/Microphone.h"
#include "Platform/MotionPreference.h"
#include "Platform/NotificationCapture.h"
#include "Platform/NowPlayingWatcher.h"
#include "Platform/OpenWithApplication.h"
#include "Platform/OutputVolume.h"
#include "Platform/PanelWindow.h"
#include "Platform/PermissionProbe.h"
#include "Platform/ProcessSignals.h"
#include "Platform/Pasteboard.h"
#include "Platform/Screens.h"
#include "Platform/ScreenshotLocation.h"
#include "Platform/SpeechEngine.h"
#include "Platform/SyntheticKeys.h"
#include "Platform/SystemEvents.h"
#include "Platform/SystemMonitor.h"
#include "Platform/SystemSound.h"
#include "Platform/SystemAudioTap.h"
#include "Platform/Thumbnails.h"
#include "Platform/TrackTranscriber.h"
#include "Platform/UserDefaults.h"
#include "Platform/WindowBackdrop.h"
#include "Platform/Workspace.h"

#include <memory>

namespace platform {

// Every desktop service the application uses, handed down by reference: the Linux set, each made
// when first asked for, or the in-memory fakes. A new service is one more member of Parts and one
// more accessor. The services whose every call may wait on another process are handed out only
// behind a thread of their own: the accessibility service behind its queue, the address book behind
// its lookup.
class PlatformServices {
public:
    struct Parts {
        LazyPart<UserDefaults> userDefaults;
        LazyPart<IdleTime> idleTime;
        LazyPart<Workspace> workspace;
        LazyPart<SystemEvents> systemEvents;
        LazyPart<Screens> screens;
        LazyPart<LoginItem> loginItem;
        LazyPart<BootTime> bootTime;
        LazyPart<SystemSound> systemSound;
        LazyPart<Accessibility> accessibility;
        LazyPart<NotificationCapture> notificationCapture;
        LazyPart<FolderEvents> folderEvents;
        LazyPart<ScreenshotLocation> screenshotLocation;
        LazyPart<Thumbnails> thumbnails;
        LazyPart<KeyEventSource> keyEvents;
        LazyPart<HotKeys> hotKeys;
        LazyPart<MediaKeyGrabber> mediaKeys;
        LazyPart<SyntheticKeys> syntheticKeys;
        LazyPart<Pasteboard> pasteboard;
        LazyPart<OutputVolume> outputVolume;
        LazyPart<Backlight> backlight;
        LazyPart<WindowBackdrop> windowBackdrop;
        LazyPart<MotionPreference> motionPreference;
        LazyPart<Microphone> microphone;
        LazyPart<SpeechEngine> speechEngine;
        LazyPart<AudioEncoder> audioEncoder;
        LazyPart<PanelWindows> panelWindows;
        LazyPart<GlobalPointer> globalPointer;
        LazyPart<PermissionProbe> permissionProbe;
        LazyPart<SystemMonitor> systemMonitor;
        LazyPart<ProcessSignals> processSignals;
        LazyPart<MediaPlayerControl> mediaPlayers;
        LazyPart<FrontWindowCloser> frontWindowCloser;
        LazyPart<OpenWithApplication> openWith;
        LazyPart<Contacts> contacts;
        LazyPart<SystemAudioTap> systemAudioTap;
        LazyPart<TrackTranscriber> trackTranscriber;
        LazyPart<NowPlayingWatcher> nowPlayingWatcher;
    };

    // Throws std::invalid_argument when a part is missing, so no caller ever meets a null service.
    explicit PlatformServices(Parts parts);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    UserDefaults& userDefaults() const { return *m_parts.userDefaults; }
    IdleTime& idleTime() const { return *m_parts.idleTime; }
    Workspace& workspace() const { return *m_parts.workspace; }
    SystemEvents& systemEvents() const { return *m_parts.systemEvents; }
    Screens& screens() const { return *m_parts.screens; }
    LoginItem& loginItem() const { return *m_parts.loginItem; }
    BootTime& bootTime() const { return *m_parts.bootTime; }
    SystemSound& systemSound() const { return *m_parts.systemSound; }
    AccessibilityQueue& accessibility() const { return *m_accessibility; }
    NotificationCapture& notificationCapture() const { return *m_parts.notificationCapture; }
    FolderEvents& folderEvents() const { return *m_parts.folderEvents; }
    ScreenshotLocation& screenshotLocation() const { return *m_parts.screenshotLocation; }
    Thumbnails& thumbnails() const { return *m_parts.thumbnails; }
    KeyEventSource& keyEvents() const { return *m_parts.keyEvents; }
    HotKeys& hotKeys() const { return *m_parts.hotKeys; }
    MediaKeyGrabber& mediaKeys() const { return *m_parts.mediaKeys; }
    SyntheticKeys& syntheticKeys() const { return *m_parts.syntheticKeys; }
    Pasteboard& pasteboard() const { return *m_parts.pasteboard; }
    OutputVolume& outputVolume() const { return *m_parts.outputVolume; }
    Backlight& backlight() const { return *m_parts.backlight; }
    WindowBackdrop& windowBackdrop() const { return *m_parts.windowBackdrop; }
    MotionPreference& motionPreference() const { return *m_parts.motionPreference; }
    Microphone& microphone() const { return *m_parts.microphone; }
    SpeechEngine& speechEngine() const { return *m_parts.speechEngine; }
    AudioEncoder& audioEncoder() const { return *m_parts.audioEncoder; }
    PanelWindows& panelWindows() const { return *m_parts.panelWindows; }
    GlobalPointer& globalPointer() const { return *m_parts.globalPointer; }
    PermissionProbe& permissionProbe() const { return *m_parts.permissionProbe; }
    SystemMonitor& systemMonitor() const { return *m_parts.systemMonitor; }
    ProcessSignals& processSignals() const { return *m_parts.processSignals; }
    MediaPlayerControl& mediaPlayers() const { return *m_parts.mediaPlayers; }
    FrontWindowCloser& frontWindowCloser() const { return *m_parts.frontWindowCloser; }
    OpenWithApplication& openWith() const { return *m_parts.openWith; }
    ContactsLookup& contacts() const { return *m_contacts; }
    SystemAudioTap& systemAudioTap() const { return *m_parts.systemAudioTap; }
    TrackTranscriber& trackTranscriber() const { return *m_parts.trackTranscriber; }
    NowPlayingWatcher& nowPlayingWatcher() const { return *m_parts.nowPlayingWatcher; }

private:
    Parts m_parts;
    // Made on first use, each around its part, which it asks; they go first.
    LazyPart<AccessibilityQueue> m_accessibility;
    LazyPart<ContactsLookup> m_contacts;
};

} // namespace platform
