#include "Platform/Linux/DesktopEntries.h"
#include "Support/DesktopEntryFolder.h"
#include "Support/EventLoop.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using testsupport::DesktopEntryFolder;

namespace {

class DesktopEntriesTest : public ::testing::Test {
protected:
    // Made on first use, once the test has written what is installed at start.
    const DesktopEntries& entries()
    {
        if (!m_entries) {
            m_entries = std::make_unique<DesktopEntries>(QStringList {user.path(), system.path()});
            QObject::connect(m_entries.get(), &DesktopEntries::changed, [this] { ++changes; });
            EXPECT_TRUE(waitUntil([this] { return m_entries->isLoaded(); }));
        }
        return *m_entries;
    }
    QString nameOf(const QString& id) { return entries().byId(id).value_or(DesktopEntry {}).name; }

    DesktopEntryFolder user; // like ~/.local/share/applications
    DesktopEntryFolder system; // like /usr/share/applications
    int changes = 0;

private:
    std::unique_ptr<DesktopEntries> m_entries;
};

TEST_F(DesktopEntriesTest, AnEarlierFolderHidesTheSameIdAndSubfoldersJoinWithADash)
{
    system.add("firefox-esr.desktop", "Name=Firefox ESR\nStartupWMClass=firefox-esr");
    user.add("firefox-esr.desktop", "Name=My Firefox");
    system.add("kde/dolphin.desktop", "Name=Dolphin");
    system.add("notes.txt", "Name=Not an entry");

    EXPECT_EQ(entries().byId("firefox-esr")->name, QStringLiteral("My Firefox"));
    EXPECT_EQ(entries().byId("firefox-esr")->path, user.path() + "/firefox-esr.desktop");
    EXPECT_EQ(entries().byId("kde-dolphin")->name, QStringLiteral("Dolphin"));
    EXPECT_EQ(entries().all().size(), 2);
}

TEST_F(DesktopEntriesTest, WindowClassMatchesStartupWMClassBeforeTheFileName)
{
    system.add("code.desktop", "Name=Visual Studio Code\nStartupWMClass=Code");
    system.add("Code.desktop", "Name=Something else");
    system.add("gimp.desktop", "Name=GIMP");

    EXPECT_EQ(entries().byWindowClass("code")->id, QStringLiteral("code"));
    EXPECT_EQ(entries().byWindowClass("Gimp")->id, QStringLiteral("gimp"));
    EXPECT_FALSE(entries().byWindowClass("Xterm"));
    EXPECT_FALSE(entries().byWindowClass(QString()));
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
        const auto found = entries().lookup(QString::fromUtf8(c.name));
        EXPECT_EQ(found ? found->id : QString(), QString::fromUtf8(c.id)) << c.name;
    }
}

TEST_F(DesktopEntriesTest, NoDisplayEntriesAreMarkedHidden)
{
    system.add("helper.desktop", "Name=Helper\nNoDisplay=true");
    EXPECT_TRUE(entries().byId("helper")->hidden);
}

TEST_F(DesktopEntriesTest, ChangesAreReadAsTheyHappen)
{
    system.add("firefox-esr.desktop", "Name=Firefox ESR");
    system.add("gimp.desktop", "Name=GIMP");
    ASSERT_EQ(entries().all().size(), 2);

    const struct {
        const char* what;
        std::function<void()> change;
        const char* id;
        const char* name; // empty: not installed
    } steps[] = {
        {"an entry installed", [&] { system.add("slack.desktop", "Name=Slack"); }, "slack", "Slack"},
        {"an entry rewritten", [&] { system.add("gimp.desktop", "Name=GNU Image Manipulation Program"); }, "gimp",
            "GNU Image Manipulation Program"},
        {"an earlier folder's entry hides the same id", [&] { user.add("firefox-esr.desktop", "Name=My Firefox"); },
            "firefox-esr", "My Firefox"},
        {"the hiding entry removed", [&] { QFile::remove(user.path() + "/firefox-esr.desktop"); }, "firefox-esr",
            "Firefox ESR"},
        {"a sub-folder of entries made", [&] { system.add("kde/dolphin.desktop", "Name=Dolphin"); }, "kde-dolphin",
            "Dolphin"},
        {"an entry added in that sub-folder", [&] { system.add("kde/konsole.desktop", "Name=Konsole"); }, "kde-konsole",
            "Konsole"},
        {"the sub-folder removed", [&] { QDir(system.path() + "/kde").removeRecursively(); }, "kde-konsole", ""},
        {"an entry uninstalled", [&] { QFile::remove(system.path() + "/slack.desktop"); }, "slack", ""},
    };
    for (const auto& step : steps) {
        const int before = changes;
        step.change();
        EXPECT_TRUE(waitUntil([&] { return changes > before && nameOf(step.id) == QString::fromUtf8(step.name); }))
            << step.what;
    }
    EXPECT_EQ(nameOf("gimp"), QStringLiteral("GNU Image Manipulation Program"));
    EXPECT_FALSE(entries().byId("kde-dolphin"));
}

// Nothing is read on the caller's thread: until the worker's reading is in, nothing is installed,
// and its arrival is announced in the very event that makes it loaded, once.
TEST(DesktopEntriesFolderTest, LookupsBeforeTheFirstReadingAnswerNothingAndItsArrivalIsOneAnnouncement)
{
    DesktopEntryFolder apps;
    apps.add("slack.desktop", "Name=Slack");
    for (const bool withFolders : {true, false}) {
        const DesktopEntries entries(withFolders ? QStringList {apps.path()} : QStringList {});
        int changes = 0;
        bool loadedWhenAnnounced = false;
        QObject::connect(&entries, &DesktopEntries::changed, [&] {
            ++changes;
            loadedWhenAnnounced = entries.isLoaded();
        });
        EXPECT_FALSE(entries.isLoaded());
        EXPECT_FALSE(entries.byId("slack"));
        EXPECT_FALSE(entries.lookup("Slack"));
        EXPECT_TRUE(entries.all().isEmpty());
        // Never loaded without its announcement having been made.
        EXPECT_TRUE(waitUntil([&] {
            EXPECT_EQ(entries.isLoaded(), changes > 0);
            return entries.isLoaded();
        })) << withFolders;
        runFor(100);
        EXPECT_EQ(changes, 1) << withFolders;
        EXPECT_TRUE(loadedWhenAnnounced);
        EXPECT_EQ(entries.byId("slack").has_value(), withFolders);
    }
}

TEST(DesktopEntriesFolderTest, AFolderMadeLaterIsRead)
{
    QTemporaryDir share;
    const QString folder = share.filePath("applications");
    const DesktopEntries entries({folder});
    EXPECT_TRUE(entries.all().isEmpty());

    QDir().mkpath(folder);
    QFile file(folder + "/slack.desktop");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=Slack\n");
    file.close();
    EXPECT_TRUE(waitUntil([&] { return entries.byId("slack").has_value(); }));
}

} // namespace
