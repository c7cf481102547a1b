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
        // Ids without a counterpart stay as they are, case included.
        {"org.gnome.TextEditor", "org.gnome.TextEditor"},
        {"gimp", "gimp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KnownApplications::identifier(QString::fromLatin1(c.linuxId)), QString::fromLatin1(c.identifier))
            << c.linuxId;
}

} // namespace
