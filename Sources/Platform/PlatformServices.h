#pragma once

#include "Platform/Accessibility.h"
#include "Platform/AudioFileWriter.h"
#include "Platform/Backlight.h"
#include "Platform/BootTime.h"
#include "Platform/Contacts.h"
#include "Platform/FolderEvents.h"
#include "Platform/FrontWindowCloser.h"
#include "Platform/GlobalPointer.h"
#include "Platform/HotKeys.h"
#include "Platform/IdleTime.h"
#include "Platform/KeyEventSource.h"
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

// Every desktop service the application uses, built once at start-up (the Linux set or the
// in-memory fakes) and handed down by reference. A new service is one more member of Parts and
// one more accessor.
class PlatformServices {
public:
    struct Parts {
        std::unique_ptr<UserDefaults> userDefaults;
        std::unique_ptr<IdleTime> idleTime;
        std::unique_ptr<Workspace> workspace;
        std::unique_ptr<SystemEvents> systemEvents;
        std::unique_ptr<Screens> screens;
        std::unique_ptr<LoginItem> loginItem;
        std::unique_ptr<BootTime> bootTime;
        std::unique_ptr<SystemSound> systemSound;
        std::unique_ptr<Accessibility> accessibility;
        std::unique_ptr<NotificationCapture> notificationCapture;
        std::unique_ptr<FolderEvents> folderEvents;
        std::unique_ptr<ScreenshotLocation> screenshotLocation;
        std::unique_ptr<Thumbnails> thumbnails;
        std::unique_ptr<KeyEventSource> keyEvents;
        std::unique_ptr<HotKeys> hotKeys;
        std::unique_ptr<MediaKeyGrabber> mediaKeys;
        std::unique_ptr<SyntheticKeys> syntheticKeys;
        std::unique_ptr<Pasteboard> pasteboard;
        std::unique_ptr<OutputVolume> outputVolume;
        std::unique_ptr<Backlight> backlight;
        std::unique_ptr<WindowBackdrop> windowBackdrop;
        std::unique_ptr<MotionPreference> motionPreference;
        std::unique_ptr<Microphone> microphone;
        std::unique_ptr<SpeechEngine> speechEngine;
        std::unique_ptr<AudioEncoder> audioEncoder;
        std::unique_ptr<PanelWindows> panelWindows;
        std::unique_ptr<GlobalPointer> globalPointer;
        std::unique_ptr<PermissionProbe> permissionProbe;
        std::unique_ptr<SystemMonitor> systemMonitor;
        std::unique_ptr<ProcessSignals> processSignals;
        std::unique_ptr<MediaPlayerControl> mediaPlayers;
        std::unique_ptr<FrontWindowCloser> frontWindowCloser;
        std::unique_ptr<OpenWithApplication> openWith;
        std::unique_ptr<Contacts> contacts;
        std::unique_ptr<SystemAudioTap> systemAudioTap;
        std::unique_ptr<TrackTranscriber> trackTranscriber;
        std::unique_ptr<NowPlayingWatcher> nowPlayingWatcher;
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
    Accessibility& accessibility() const { return *m_parts.accessibility; }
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
    Contacts& contacts() const { return *m_parts.contacts; }
    SystemAudioTap& systemAudioTap() const { return *m_parts.systemAudioTap; }
    TrackTranscriber& trackTranscriber() const { return *m_parts.trackTranscriber; }
    NowPlayingWatcher& nowPlayingWatcher() const { return *m_parts.nowPlayingWatcher; }

private:
    Parts m_parts;
};

} // namespace platform
