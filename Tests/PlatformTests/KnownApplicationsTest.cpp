#include "Platform/Linux/KnownApplications.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(KnownApplicationsTest, WellKnownLinuxIdsBecomeTheListedIdentifiers)
{
    const struct {
        const char* linuxId;
        const char* identifier;
    } cases[] = {
        {"google-chrome", "com.google.Chrome"},
        {"firefox-esr", "org.mozilla.firefox"},
        {"us.zoom.Zoom", "us.zoom.xos"},
        {"com.slack.Slack", "com.tinyspeck.slackmacgap"},
        {"Slack", "com.tinyspeck.slackmacgap"},
        {"signal-desktop", "org.whispersystems.signal-desktop"},
        {"spotify", "com.spotify.client"},
        {"org.gnome.Nautilus", "com.apple.finder"},
        // Mail and writing applications, so that dictation takes their tone.
        {"thunderbird", "com.apple.mail"},
        {"net.thunderbird.Thunderbird", "com.apple.mail"},
        {"org.gnome.Evolution", "com.apple.mail"},
        {"org.gnome.Geary", "com.apple.mail"},
        {"libreoffice-writer", "com.microsoft.Word"},
        {"org.gnome.TextEditor", "com.apple.TextEdit"},
        {"org.kde.kate", "com.apple.TextEdit"},
        // Ids without a counterpart stay as they are, case included.
        {"org.gnome.Calculator", "org.gnome.Calculator"},
        {"gimp", "gimp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KnownApplications::identifier(QString::fromLatin1(c.linuxId)), QString::fromLatin1(c.identifier))
            << c.linuxId;
}

} // namespace
