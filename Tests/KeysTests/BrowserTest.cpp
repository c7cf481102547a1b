// The web browsers as the voice commands see them on Linux.
#include "Support/QStringPrinter.h"

#include "Ostrel/Features/Keys/Browser.h"

#include <gtest/gtest.h>

using ostrel::Browser;

namespace {

TEST(Browser, NoBrowserCanBeScriptedSoNothingIsClosedOrReused)
{
    EXPECT_TRUE(Browser::running().isEmpty());
    EXPECT_EQ(Browser::closeTabs({QStringLiteral("youtube")}, QStringLiteral("org.mozilla.firefox")), std::nullopt);
    EXPECT_FALSE(Browser::reuseTab({QStringLiteral("youtube.com")}, QUrl(QStringLiteral("https://youtube.com")),
        QStringLiteral("com.google.Chrome")));
}

} // namespace
