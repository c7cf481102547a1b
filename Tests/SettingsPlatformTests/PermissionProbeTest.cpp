// The Linux permission probe against real services: private X servers with and without XTest, a
// private sound server with and without a source, a private session bus with and without the
// accessibility bus.
#include "Platform/Linux/LinuxPermissionProbe.h"
#include "Support/AccessibilityBus.h"
#include "Support/PulseServer.h"
#include "Support/QStringPrinter.h"
#include "Support/SessionBus.h"
#include "Support/XvfbServer.h"

#include <gtest/gtest.h>

using platform::LinuxPermissionProbe;
using Accessibility = platform::PermissionProbe::Accessibility;

TEST(PermissionProbeTest, InputControlNamesTheMissingExtension)
{
    LinuxPermissionProbe probe;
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
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":97531");
    EXPECT_TRUE(probe.inputControl().has_value()) << "no X server answers";
    qputenv("DISPLAY", display);
}

TEST(PermissionProbeTest, MicrophoneNeedsASourceOnARunningServer)
{
    LinuxPermissionProbe probe;
    PulseServer pulse;
    EXPECT_EQ(probe.microphone(), std::nullopt);

    // Without its only sink the server has no source left to record from.
    pulse.pactl({QStringLiteral("unload-module"), QStringLiteral("module-null-sink")});
    EXPECT_TRUE(probe.microphone().has_value());

    pulse.stop();
    EXPECT_TRUE(probe.microphone().has_value());
}

TEST(PermissionProbeTest, AccessibilityFollowsTheBusAndCanBeSwitchedOn)
{
    LinuxPermissionProbe probe;
    const testsupport::SessionBus session;
    EXPECT_EQ(probe.accessibility(), Accessibility::missing);
    EXPECT_FALSE(probe.enableAccessibility()) << "no bus to ask";

    const testsupport::AccessibilityBus bus(session);
    EXPECT_EQ(probe.accessibility(), Accessibility::off);
    EXPECT_TRUE(probe.enableAccessibility());
    EXPECT_EQ(probe.accessibility(), Accessibility::on);
}
