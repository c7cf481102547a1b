#include "OstrelCore/Monitor/MemorySampler.h"
#include "OstrelCore/Monitor/SystemMemory.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

const AppIdentity browser {QStringLiteral("/usr/share/applications/chromium.desktop"), QStringLiteral("Chromium")};
const AppIdentity editor {
    QStringLiteral("/usr/share/applications/org.gnome.TextEditor.desktop"), QStringLiteral("Text Editor")};
const AppIdentity terminal {
    QStringLiteral("/usr/share/applications/org.gnome.Terminal.desktop"), QStringLiteral("Terminal")};

ProcessInfo process(qint32 pid, qint32 parent, std::optional<quint64> bytes, const char* scope = "")
{
    return {pid, parent, QString::fromUtf8(scope), bytes};
}

AppMemory row(const AppIdentity& app, quint64 bytes, qint64 count)
{
    return {app.bundlePath, app.name, bytes, count};
}

AppMemory background(quint64 bytes, qint64 count)
{
    return {std::nullopt, QStringLiteral("System & background"), bytes, count};
}

} // namespace

TEST(MemorySampler, AppScopeFromControlGroups)
{
    const struct {
        const char* cgroup;
        const char* id;
    } cases[] = {
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-firefox\\x2desr-4242.scope\n",
            "firefox-esr"},
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-firefox-4242.scope\n", "firefox"},
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-org.gnome.Terminal@1.service\n",
            "org.gnome.Terminal"},
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-kde-org.kde.konsole@autostart.service\n",
            "org.kde.konsole"},
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-flatpak-org.mozilla.firefox-77.scope\n",
            "org.mozilla.firefox"},
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-slack.service\n", "slack"},
        // The innermost application unit decides.
        {"0::/user.slice/user@1000.service/app.slice/app-gnome-code-1.scope/app-gnome-chromium-2.scope\n", "chromium"},
        // Version 1 hierarchies name the unit under the systemd controller.
        {"12:pids:/user.slice\n1:name=systemd:/user.slice/user@1000.service/app.slice/app-gnome-gimp-9.scope\n0::/\n",
            "gimp"},
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/dbus.service\n", ""},
        {"0::/user.slice/user-1000.slice/session-2.scope\n", ""},
        {"0::/system.slice/cron.service\n", ""},
        {"0::/user.slice/user@1000.service/app.slice/app-.scope\n", ""},
        {"0::/user.slice/user@1000.service/app.slice/app-a-b-c-d.scope\n", ""},
        {"", ""},
        {"garbage", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemorySampler::appScope(c.cgroup), QString::fromUtf8(c.id)) << c.cgroup;
}

TEST(MemorySampler, GroupsProcessesByApplicationUnitThenWindowOwningAncestor)
{
    ApplicationIndex index;
    index.byDesktopId.insert(QStringLiteral("chromium"), browser);
    index.byDesktopId.insert(QStringLiteral("org.gnome.TextEditor"), editor);
    index.windowOwners.insert(300, terminal);
    index.windowOwners.insert(500, editor);

    const std::vector<ProcessInfo> processes {
        process(1, 0, 8000), // init
        process(100, 1, 30000, "chromium"), // browser, main process
        process(101, 100, 50000, "chromium"), // renderer
        process(102, 100, std::nullopt, "chromium"), // unreadable: counted nowhere
        process(300, 1, 7000), // terminal server owns a window
        process(301, 300, 2000), // shell in it
        process(302, 301, 1000, "chromium"), // a browser started from the shell
        process(303, 301, 500, "unknown-app"), // an unit with no installed entry
        process(500, 1, 4000, "org.gnome.TextEditor"), // unit and window agree
        process(600, 1, 0), // a daemon of 0 bytes still counts
        process(700, 9999, 100), // parent vanished meanwhile
    };

    EXPECT_EQ(MemorySampler::group(processes, index),
        (std::vector<AppMemory> {
            row(browser, 81000, 3), row(terminal, 9500, 3), background(8100, 3), row(editor, 4000, 1)}));
}

TEST(MemorySampler, GroupingEdges)
{
    ApplicationIndex index;
    index.windowOwners.insert(10, browser);
    index.windowOwners.insert(20, editor);

    // No process outside an application: no background row, not even an empty one.
    EXPECT_EQ(MemorySampler::group({process(10, 1, 500), process(11, 10, 500)}, index),
        (std::vector<AppMemory> {row(browser, 1000, 2)}));

    // Equal sizes keep the order met, with the background row last.
    EXPECT_EQ(MemorySampler::group({process(5, 1, 300), process(20, 1, 300), process(10, 1, 300)}, index),
        (std::vector<AppMemory> {row(editor, 300, 1), row(browser, 300, 1), background(300, 1)}));

    // Two identities with the same bundle path are one row.
    ApplicationIndex same;
    same.windowOwners.insert(1, browser);
    same.windowOwners.insert(2, AppIdentity {browser.bundlePath, QStringLiteral("Other name")});
    EXPECT_EQ(MemorySampler::group({process(1, 0, 10), process(2, 0, 20)}, same),
        (std::vector<AppMemory> {row(browser, 30, 2)}));

    // A parent cycle read in passing ends the climb.
    EXPECT_EQ(
        MemorySampler::group({process(7, 8, 1), process(8, 7, 1)}, index), (std::vector<AppMemory> {background(2, 2)}));

    EXPECT_TRUE(MemorySampler::group({}, index).empty());
    EXPECT_TRUE(MemorySampler::group({process(1, 0, std::nullopt)}, index).empty());

    const AppMemory backgroundRow = background(1, 1);
    EXPECT_EQ(backgroundRow.id(), QStringLiteral("System & background"));
    EXPECT_EQ(row(browser, 1, 1).id(), browser.bundlePath);
}

TEST(SystemMemory, FromMeminfo)
{
    const struct {
        const char* text;
        SystemMemory memory;
    } cases[] = {
        {"MemTotal:       16000000 kB\nMemFree:         1000000 kB\nMemAvailable:    6000000 kB\n",
            {10000000ull * 1024, 16000000ull * 1024}},
        // Available above the total never gives more than nothing in use.
        {"MemTotal: 1000 kB\nMemAvailable: 2000 kB\n", {0, 1000 * 1024}},
        {"MemTotal: 1000 kB\nMemAvailable: 1000 kB\n", {0, 1000 * 1024}},
        // Statistics that cannot be read: nothing in use, the total still given when known.
        {"MemTotal: 1000 kB\n", {0, 1000 * 1024}},
        {"MemTotal: 1000 kB\nMemAvailable: lots kB\n", {0, 1000 * 1024}},
        {"MemTotalish: 5 kB\nMemAvailable: 1 kB\n", {0, 0}},
        {"", {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemMemory::fromMeminfo(c.text), c.memory) << c.text;
}
