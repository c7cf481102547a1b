#include "Platform/Linux/DesktopEntries.h"
#include "Support/DesktopEntryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>

using namespace platform;
using testsupport::DesktopEntryFolder;

namespace {

class DesktopEntriesTest : public ::testing::Test {
protected:
    DesktopEntryFolder user; // like ~/.local/share/applications
    DesktopEntryFolder system; // like /usr/share/applications
    DesktopEntries entries {{user.path(), system.path()}};
};

TEST_F(DesktopEntriesTest, AnEarlierFolderHidesTheSameIdAndSubfoldersJoinWithADash)
{
    system.add("firefox-esr.desktop", "Name=Firefox ESR\nStartupWMClass=firefox-esr");
    user.add("firefox-esr.desktop", "Name=My Firefox");
    system.add("kde/dolphin.desktop", "Name=Dolphin");
    system.add("notes.txt", "Name=Not an entry");

    EXPECT_EQ(entries.byId("firefox-esr")->name, QStringLiteral("My Firefox"));
    EXPECT_EQ(entries.byId("firefox-esr")->path, user.path() + "/firefox-esr.desktop");
    EXPECT_EQ(entries.byId("kde-dolphin")->name, QStringLiteral("Dolphin"));
    EXPECT_EQ(entries.all().size(), 2);
}

TEST_F(DesktopEntriesTest, WindowClassMatchesStartupWMClassBeforeTheFileName)
{
    system.add("code.desktop", "Name=Visual Studio Code\nStartupWMClass=Code");
    system.add("Code.desktop", "Name=Something else");
    system.add("gimp.desktop", "Name=GIMP");

    EXPECT_EQ(entries.byWindowClass("code")->id, QStringLiteral("code"));
    EXPECT_EQ(entries.byWindowClass("Gimp")->id, QStringLiteral("gimp"));
    EXPECT_FALSE(entries.byWindowClass("Xterm"));
    EXPECT_FALSE(entries.byWindowClass(QString()));
}

TEST_F(DesktopEntriesTest, OutsideNamesAreLookedUpNeverFollowedAsPaths)
{
    system.add("org.telegram.desktop.desktop", "Name=Telegram Desktop\nStartupWMClass=TelegramDesktop");
    struct {
        const char* name;
        const char* id; // empty: nothing found
    } cases[] = {
        {"org.telegram.desktop", "org.telegram.desktop"},
        {"TelegramDesktop", "org.telegram.desktop"},
        {"  telegram desktop ", "org.telegram.desktop"},
        {"../applications/org.telegram.desktop", ""},
        {"/usr/share/applications/org.telegram.desktop.desktop", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto found = entries.lookup(QString::fromUtf8(c.name));
        EXPECT_EQ(found ? found->id : QString(), QString::fromUtf8(c.id)) << c.name;
    }
}

TEST_F(DesktopEntriesTest, NoDisplayEntriesAreMarkedHidden)
{
    system.add("helper.desktop", "Name=Helper\nNoDisplay=true");
    EXPECT_TRUE(entries.byId("helper")->hidden);
}

TEST_F(DesktopEntriesTest, ANewlyInstalledEntryIsFound)
{
    // Folder times have a one-second grain on some file systems: the folder is made a minute old
    // first, so that adding the entry changes its time on any of them.
    const time_t minuteAgo = time(nullptr) - 60;
    const timespec past[2] = {{minuteAgo, 0}, {minuteAgo, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(system.path()).constData(), past, 0), 0);
    EXPECT_FALSE(entries.byId("slack"));
    system.add("slack.desktop", "Name=Slack");
    EXPECT_TRUE(entries.byId("slack"));
}

} // namespace
