// "open …" and "close …" against real desktop entries, real processes and real windows under
// openbox on the private X server.
#include "Ostrel/Features/Actions/ActionRunner.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "OstrelCore/Web/HTTPClient.h"
#include "Platform/Linux/EwmhFrontWindowCloser.h"
#include "Platform/Linux/LinuxWorkspace.h"
#include "Platform/Testing/FakePlatform.h"
#include "PlatformX11Tests/WindowManager.h"
#include "Support/DesktopEntryFolder.h"
#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace testsupport;

namespace {

class OpenAndCloseOnDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { WindowManager::start(); }
    static void TearDownTestSuite() { WindowManager::stop(); }

    OpenAndCloseOnDesktop()
    {
        const QString window
            = QStringLiteral("/usr/bin/python3 " TAVRIN_SOURCE_DIR "/Tests/PlatformX11Tests/TestWindow.py");
        apps.add("tavrin-test-viewer.desktop",
            "Name=Test Viewer\nStartupWMClass=TestViewer\nExec=" + window + " --instance viewer --class TestViewer");
        apps.add("tavrin-hidden-viewer.desktop",
            "Name=Hidden Viewer\nNoDisplay=true\nExec=" + window + " --instance hidden --class HiddenViewer");
        apps.add("tavrin-broken.desktop", "Name=Broken Thing\nExec=/nonexistent/tavrin-broken-thing %U");
        start();
        EXPECT_TRUE(waitUntil([&] { return workspace->installedApplicationsKnown(); }));
    }

    // A new workspace, whose entries are read on a worker, and a runner on it.
    void start()
    {
        runner.reset();
        workspace
            = std::make_unique<platform::LinuxWorkspace>(QDBusConnection::sessionBus(), QStringList {apps.path()});
        runner = std::make_unique<ActionRunner>(ActionRunner::Dependencies {*workspace, fakes.openWith,
            fakes.mediaPlayers, closer, fakes.syntheticKeys, fakes.pasteboard, fakes.services().accessibility(),
            fakes.services().contacts(), clock, delays, http, [] { return EmailApp::mail; }, QStringLiteral("IN")});
    }

    ActionOutcome run(const VoiceCommand& command)
    {
        std::optional<ActionOutcome> outcome;
        runner->run(command, [&](const ActionOutcome& done) { outcome = done; });
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(ActionOutcome {});
    }

    bool viewerRuns() const
    {
        for (const platform::RunningApplication& application : workspace->runningApplications()) {
            if (application.bundleIdentifier == QStringLiteral("tavrin-test-viewer"))
                return true;
        }
        return false;
    }

    bool viewerInFront() const
    {
        const auto front = workspace->frontmostApplication();
        return front && front->bundleIdentifier == QStringLiteral("tavrin-test-viewer");
    }

    DesktopEntryFolder apps;
    platform::FakePlatform fakes;
    platform::EwmhFrontWindowCloser closer;
    ManualClock clock {QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC), QTimeZone::utc(), 100};
    QtDelayedSteps delays;
    HTTPClient http;
    std::unique_ptr<platform::LinuxWorkspace> workspace;
    std::unique_ptr<ActionRunner> runner;
};

TEST_F(OpenAndCloseOnDesktop, OpenStartsTheEntryAndCloseThisWindowClosesIt)
{
    EXPECT_EQ(run(VoiceCommand::Open {"test viewer"}),
        (ActionOutcome {"Opening Test Viewer", std::nullopt, "arrow.up.forward.app", true}));
    ASSERT_TRUE(waitUntil([&] { return viewerRuns() && viewerInFront(); }, 20000));
    EXPECT_EQ(runner->recent()->first, (RecentAction {RecentAction::App {"tavrin-test-viewer", "Test Viewer"}}));

    EXPECT_EQ(run(VoiceCommand::Close {std::nullopt, CloseKind::window}),
        (ActionOutcome {"Closed the window", "Test Viewer", "xmark.circle", true}));
    EXPECT_TRUE(waitUntil([&] { return !viewerRuns(); }, 20000));
}

TEST_F(OpenAndCloseOnDesktop, ABareCloseQuitsWhatWasJustOpened)
{
    run(VoiceCommand::Open {"viewer"});
    ASSERT_TRUE(waitUntil([&] { return viewerRuns(); }, 20000));
    EXPECT_EQ(run(VoiceCommand::Close {std::nullopt, CloseKind::any}),
        (ActionOutcome {"Closing Test Viewer", std::nullopt, "xmark.circle", true}));
    EXPECT_TRUE(waitUntil([&] { return !viewerRuns(); }, 20000));
}

TEST_F(OpenAndCloseOnDesktop, ACommandHeardBeforeTheEntriesAreReadWaitsForThem)
{
    start();
    ASSERT_FALSE(workspace->installedApplicationsKnown());
    EXPECT_EQ(run(VoiceCommand::Open {"test viewer"}),
        (ActionOutcome {"Opening Test Viewer", std::nullopt, "arrow.up.forward.app", true}));
    EXPECT_TRUE(waitUntil([&] { return viewerRuns(); }, 20000));
    run(VoiceCommand::Close {std::nullopt, CloseKind::any});
    EXPECT_TRUE(waitUntil([&] { return !viewerRuns(); }, 20000));

    // The browser asked for is found among them too, rather than the default one taking the page.
    apps.add("tavrin-test-brave.desktop", "Name=Brave Web Browser\nExec=/bin/true %U");
    start();
    ASSERT_FALSE(workspace->installedApplicationsKnown());
    fakes.openWith.opened.clear();
    run(VoiceCommand::InBrowser {"brave", std::make_shared<VoiceCommand>(VoiceCommand::Open {"youtube"})});
    ASSERT_EQ(fakes.openWith.opened.size(), 1);
    EXPECT_EQ(
        fakes.openWith.opened.first().second, QDir(apps.path()).filePath(QStringLiteral("tavrin-test-brave.desktop")));
}

TEST_F(OpenAndCloseOnDesktop, HiddenAndBrokenEntriesAreNeverReportedAsOpened)
{
    EXPECT_EQ(run(VoiceCommand::Open {"hidden viewer"}).title, QStringLiteral("I couldn't find “hidden viewer”"));
    EXPECT_EQ(run(VoiceCommand::Open {"broken thing"}),
        (ActionOutcome {"Couldn't open Broken Thing", "It didn't start.", "exclamationmark.triangle", false}));
    EXPECT_FALSE(runner->recent());
}

} // namespace
