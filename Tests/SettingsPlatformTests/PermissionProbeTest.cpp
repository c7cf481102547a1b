// The Linux permission probe against real services: private X servers with and without XTest, a
// private sound server with and without a microphone, a private session bus with and without the
// accessibility bus.
#include "Platform/Linux/LinuxPermissionProbe.h"
#include "Platform/Linux/PulseConnection.h"
#include "Support/EventLoop.h"
#include "Support/AccessibilityBus.h"
#include "Support/PulseServer.h"
#include "Support/QStringPrinter.h"
#include "Support/SessionBus.h"
#include "Support/XvfbServer.h"

#include <gtest/gtest.h>

using platform::LinuxPermissionProbe;
using Accessibility = platform::PermissionProbe::Accessibility;

namespace {

std::shared_ptr<platform::PulseConnection> soundServer()
{
    return std::make_shared<platform::PulseConnection>();
}

} // namespace

TEST(PermissionProbeTest, InputControlNamesTheMissingExtension)
{
    LinuxPermissionProbe probe(soundServer());
    {
        const testsupport::XvfbServer full;
        EXPECT_EQ(probe.inputControl(), std::nullopt);
    }
    {
        const testsupport::XvfbServer withoutXTest(QStringLiteral("640x480x24"), {"XTEST"});
        const std::optional<QString> missing = probe.inputControl();
        ASSERT_TRUE(missing);
        EXPECT_TRUE(missing->contains(QStringLiteral("XTest"))) << missing->toStdString();
        EXPECT_FALSE(missing->contains(QStringLiteral("XInput2"))) << missing->toStdString();
    }
    {
        // Without the screen-saver extension idle time can't be read, and the user hears why.
        const testsupport::XvfbServer withoutIdleTime(QStringLiteral("640x480x24"), {"MIT-SCREEN-SAVER"});
        const std::optional<QString> missing = probe.inputControl();
        ASSERT_TRUE(missing);
        EXPECT_TRUE(missing->contains(QStringLiteral("MIT-SCREEN-SAVER, which tells when you are away")))
            << missing->toStdString();
        EXPECT_FALSE(missing->contains(QStringLiteral("XTest"))) << missing->toStdString();
    }
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":97531");
    EXPECT_TRUE(probe.inputControl().has_value()) << "no X server answers";
    qputenv("DISPLAY", display);
}

TEST(PermissionProbeTest, MicrophoneNeedsASourceThatIsNotAMonitorOnARunningServer)
{
    PulseServer pulse;
    const auto sound = soundServer();
    ASSERT_TRUE(sound->settle(std::chrono::seconds(5)));
    LinuxPermissionProbe probe(sound);
    EXPECT_EQ(probe.microphone(), std::nullopt);

    // Left with the output's monitor only, the server would hear the speakers: no microphone.
    pulse.pactl({QStringLiteral("unload-module"), QStringLiteral("module-remap-source")});
    EXPECT_TRUE(waitUntil([&] { return probe.microphone().has_value(); }));

    pulse.makeMicrophoneOf(QStringLiteral("null"));
    EXPECT_TRUE(waitUntil([&] { return !probe.microphone().has_value(); }));

    pulse.stop();
    EXPECT_TRUE(waitUntil([&] { return probe.microphone().has_value(); }));
}

TEST(PermissionProbeTest, AccessibilityFollowsTheBusAndCanBeSwitchedOn)
{
    LinuxPermissionProbe probe(soundServer());
    const testsupport::SessionBus session;
    EXPECT_EQ(probe.accessibility(), Accessibility::missing);
    EXPECT_FALSE(probe.enableAccessibility()) << "no bus to ask";

    const testsupport::AccessibilityBus bus(session);
    EXPECT_EQ(probe.accessibility(), Accessibility::off);
    EXPECT_TRUE(probe.enableAccessibility());
    EXPECT_EQ(probe.accessibility(), Accessibility::on);
}
