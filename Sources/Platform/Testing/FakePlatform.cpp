#include "Platform/Testing/FakePlatform.h"

namespace platform {

PlatformServices::Parts FakePlatform::fakeParts()
{
    PlatformServices::Parts parts;
    parts.userDefaults = std::make_unique<FakeUserDefaults>();
    parts.idleTime = std::make_unique<FakeIdleTime>();
    parts.workspace = std::make_unique<FakeWorkspace>();
    parts.systemEvents = std::make_unique<FakeSystemEvents>();
    parts.screens = std::make_unique<FakeScreens>();
    parts.loginItem = std::make_unique<FakeLoginItem>();
    parts.bootTime = std::make_unique<FakeBootTime>();
    parts.systemSound = std::make_unique<FakeSystemSound>();
    parts.accessibility = std::make_unique<FakeAccessibility>();
    parts.notificationCapture = std::make_unique<FakeNotificationCapture>();
    parts.folderEvents = std::make_unique<FakeFolderEvents>();
    parts.screenshotLocation = std::make_unique<FakeScreenshotLocation>();
    parts.thumbnails = std::make_unique<FakeThumbnails>();
    parts.keyEvents = std::make_unique<FakeKeyEventSource>();
    parts.hotKeys = std::make_unique<FakeHotKeys>();
    parts.mediaKeys = std::make_unique<FakeMediaKeys>();
    parts.syntheticKeys = std::make_unique<FakeSyntheticKeys>();
    parts.pasteboard = std::make_unique<FakePasteboard>();
    parts.outputVolume = std::make_unique<FakeOutputVolume>();
    parts.backlight = std::make_unique<FakeBacklight>();
    parts.windowBackdrop = std::make_unique<FakeWindowBackdrop>();
    parts.motionPreference = std::make_unique<FakeMotionPreference>();
    parts.microphone = std::make_unique<FakeMicrophone>();
    parts.speechEngine = std::make_unique<FakeSpeechEngine>();
    parts.audioEncoder = std::make_unique<FakeAudioEncoder>();
    parts.panelWindows = std::make_unique<FakePanelWindows>();
    parts.globalPointer = std::make_unique<FakeGlobalPointer>();
    parts.permissionProbe = std::make_unique<FakePermissionProbe>();
    parts.systemMonitor = std::make_unique<FakeSystemMonitor>();
    parts.processSignals = std::make_unique<FakeProcessSignals>();
    parts.mediaPlayers = std::make_unique<FakeMediaPlayerControl>();
    parts.frontWindowCloser = std::make_unique<FakeFrontWindowCloser>();
    parts.openWith = std::make_unique<FakeOpenWithApplication>();
    parts.contacts = std::make_unique<FakeContacts>();
    parts.systemAudioTap = std::make_unique<FakeSystemAudioTap>();
    parts.trackTranscriber = std::make_unique<FakeTrackTranscriber>();
    parts.nowPlayingWatcher = std::make_unique<FakeNowPlayingWatcher>();
    return parts;
}

namespace {

// The bundle owns each fake; the typed references point at the same objects.
template <typename Fake, typename Interface>
Fake& as(Interface& service)
{
    return static_cast<Fake&>(service);
}

} // namespace

FakePlatform::FakePlatform()
    : FakePlatform(fakeParts())
{
}

FakePlatform::FakePlatform(PlatformServices::Parts parts)
    : userDefaults(as<FakeUserDefaults>(*parts.userDefaults))
    , idleTime(as<FakeIdleTime>(*parts.idleTime))
    , workspace(as<FakeWorkspace>(*parts.workspace))
    , systemEvents(as<FakeSystemEvents>(*parts.systemEvents))
    , screens(as<FakeScreens>(*parts.screens))
    , loginItem(as<FakeLoginItem>(*parts.loginItem).registration)
    , bootTime(as<FakeBootTime>(*parts.bootTime))
    , systemSound(as<FakeSystemSound>(*parts.systemSound))
    , accessibility(as<FakeAccessibility>(*parts.accessibility))
    , notificationCapture(as<FakeNotificationCapture>(*parts.notificationCapture))
    , folderEvents(as<FakeFolderEvents>(*parts.folderEvents))
    , screenshotLocation(as<FakeScreenshotLocation>(*parts.screenshotLocation))
    , thumbnails(as<FakeThumbnails>(*parts.thumbnails))
    , keyEvents(as<FakeKeyEventSource>(*parts.keyEvents))
    , hotKeys(as<FakeHotKeys>(*parts.hotKeys))
    , mediaKeys(as<FakeMediaKeys>(*parts.mediaKeys))
    , syntheticKeys(as<FakeSyntheticKeys>(*parts.syntheticKeys))
    , pasteboard(as<FakePasteboard>(*parts.pasteboard))
    , outputVolume(as<FakeOutputVolume>(*parts.outputVolume))
    , backlight(as<FakeBacklight>(*parts.backlight))
    , windowBackdrop(as<FakeWindowBackdrop>(*parts.windowBackdrop))
    , motionPreference(as<FakeMotionPreference>(*parts.motionPreference))
    , microphone(as<FakeMicrophone>(*parts.microphone))
    , speechEngine(as<FakeSpeechEngine>(*parts.speechEngine))
    , audioEncoder(as<FakeAudioEncoder>(*parts.audioEncoder))
    , panelWindows(as<FakePanelWindows>(*parts.panelWindows))
    , globalPointer(as<FakeGlobalPointer>(*parts.globalPointer))
    , permissionProbe(as<FakePermissionProbe>(*parts.permissionProbe))
    , systemMonitor(as<FakeSystemMonitor>(*parts.systemMonitor))
    , processSignals(as<FakeProcessSignals>(*parts.processSignals))
    , mediaPlayers(as<FakeMediaPlayerControl>(*parts.mediaPlayers))
    , frontWindowCloser(as<FakeFrontWindowCloser>(*parts.frontWindowCloser))
    , openWith(as<FakeOpenWithApplication>(*parts.openWith))
    , contacts(as<FakeContacts>(*parts.contacts))
    , systemAudioTap(as<FakeSystemAudioTap>(*parts.systemAudioTap))
    , trackTranscriber(as<FakeTrackTranscriber>(*parts.trackTranscriber))
    , nowPlayingWatcher(as<FakeNowPlayingWatcher>(*parts.nowPlayingWatcher))
    , m_services(std::move(parts))
{
}

} // namespace platform
