#pragma once

#include "Platform/PlatformServices.h"
#include "Platform/Testing/FakeAccessibility.h"
#include "Platform/Testing/FakeAudioEncoder.h"
#include "Platform/Testing/FakeBacklight.h"
#include "Platform/Testing/FakeBootTime.h"
#include "Platform/Testing/FakeContacts.h"
#include "Platform/Testing/FakeFolderEvents.h"
#include "Platform/Testing/FakeFrontWindowCloser.h"
#include "Platform/Testing/FakeGlobalPointer.h"
#include "Platform/Testing/FakeHotKeys.h"
#include "Platform/Testing/FakeIdleTime.h"
#include "Platform/Testing/FakeKeyEventSource.h"
#include "Platform/Testing/FakeLoginItem.h"
#include "Platform/Testing/FakeMediaKeys.h"
#include "Platform/Testing/FakeMediaPlayerControl.h"
#include "Platform/Testing/FakeMicrophone.h"
#include "Platform/Testing/FakeMotionPreference.h"
#include "Platform/Testing/FakeNotificationCapture.h"
#include "Platform/Testing/FakeNowPlayingWatcher.h"
#include "Platform/Testing/FakeOpenWithApplication.h"
#include "Platform/Testing/FakeOutputVolume.h"
#include "Platform/Testing/FakePanelWindows.h"
#include "Platform/Testing/FakePasteboard.h"
#include "Platform/Testing/FakePermissionProbe.h"
#include "Platform/Testing/FakeProcessSignals.h"
#include "Platform/Testing/FakeScreens.h"
#include "Platform/Testing/FakeScreenshotLocation.h"
#include "Platform/Testing/FakeSpeechEngine.h"
#include "Platform/Testing/FakeSyntheticKeys.h"
#include "Platform/Testing/FakeSystemEvents.h"
#include "Platform/Testing/FakeSystemMonitor.h"
#include "Platform/Testing/FakeSystemAudioTap.h"
#include "Platform/Testing/FakeSystemSound.h"
#include "Platform/Testing/FakeThumbnails.h"
#include "Platform/Testing/FakeTrackTranscriber.h"
#include "Platform/Testing/FakeUserDefaults.h"
#include "Platform/Testing/FakeWindowBackdrop.h"
#include "Platform/Testing/FakeWorkspace.h"

namespace platform {

// The bundle of in-memory fakes, with typed access so a test can script each one:
//   FakePlatform platform; Model model(platform.services()); platform.idleTime.seconds = 300;
class FakePlatform {
public:
    FakePlatform();

    PlatformServices& services() { return m_services; }
    // A fresh set of every fake, for a test that puts a few real services among them.
    static PlatformServices::Parts fakeParts();

    FakeUserDefaults& userDefaults;
    FakeIdleTime& idleTime;
    FakeWorkspace& workspace;
    FakeSystemEvents& systemEvents;
    FakeScreens& screens;
    // The registration behind the login item.
    FakeLoginRegistration& loginItem;
    FakeBootTime& bootTime;
    FakeSystemSound& systemSound;
    FakeAccessibility& accessibility;
    FakeNotificationCapture& notificationCapture;
    FakeFolderEvents& folderEvents;
    FakeScreenshotLocation& screenshotLocation;
    FakeThumbnails& thumbnails;
    FakeKeyEventSource& keyEvents;
    FakeHotKeys& hotKeys;
    FakeMediaKeys& mediaKeys;
    FakeSyntheticKeys& syntheticKeys;
    FakePasteboard& pasteboard;
    FakeOutputVolume& outputVolume;
    FakeBacklight& backlight;
    FakeWindowBackdrop& windowBackdrop;
    FakeMotionPreference& motionPreference;
    FakeMicrophone& microphone;
    FakeSpeechEngine& speechEngine;
    FakeAudioEncoder& audioEncoder;
    FakePanelWindows& panelWindows;
    FakeGlobalPointer& globalPointer;
    FakePermissionProbe& permissionProbe;
    FakeSystemMonitor& systemMonitor;
    FakeProcessSignals& processSignals;
    FakeMediaPlayerControl& mediaPlayers;
    FakeFrontWindowCloser& frontWindowCloser;
    FakeOpenWithApplication& openWith;
    FakeContacts& contacts;
    FakeSystemAudioTap& systemAudioTap;
    FakeTrackTranscriber& trackTranscriber;
    FakeNowPlayingWatcher& nowPlayingWatcher;

private:
    explicit FakePlatform(PlatformServices::Parts parts);

    PlatformServices m_services;
};

} // namespace platform
