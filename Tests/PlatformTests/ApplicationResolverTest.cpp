#include "Platform/Linux/ApplicationResolver.h"
#include "Platform/Linux/DesktopEntries.h"
#include "Support/DesktopEntryFolder.h"
#include "Support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;
using testsupport::DesktopEntryFolder;

namespace {

// A stand-in for /proc with the two files the resolver reads per process.
class FakeProc {
public:
    void process(pid_t pid, const QByteArray& environ, const QString& executable) const
    {
        const QString folder = m_dir.filePath(QString::number(pid));
        QDir().mkpath(folder);
        QFile file(folder + "/environ");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(environ);
        QFile::link(executable, folder + "/exe");
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

class ApplicationResolverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apps.add("org.gnome.TextEditor.desktop", "Name=Text Editor");
        apps.add("google-chrome.desktop", "Name=Google Chrome\nStartupWMClass=Google-chrome");
        apps.add("firefox-esr.desktop", "Name=Firefox ESR");
        apps.add("org.telegram.desktop.desktop", "Name=Telegram Desktop");
        apps.add("code.desktop", "Name=Code");
        proc.process(100,
            "GIO_LAUNCHED_DESKTOP_FILE=/usr/share/applications/code.desktop\0"
            "GIO_LAUNCHED_DESKTOP_FILE_PID=100\0",
            "/usr/share/code/code");
        // A shell started from the code editor inherits its variables but not its pid.
        proc.process(101,
            "GIO_LAUNCHED_DESKTOP_FILE=/usr/share/applications/code.desktop\0"
            "GIO_LAUNCHED_DESKTOP_FILE_PID=100\0",
            "/usr/bin/xterm");
        proc.process(102, "", "/opt/tool/bin/tool");
    }

    // With what the stand-in /proc says of the window's process.
    RunningApplication resolve(const WindowFacts& facts) const
    {
        const DesktopEntries entries({apps.path()});
        EXPECT_TRUE(waitUntil([&] { return entries.isLoaded(); }));
        return ApplicationResolver(entries).resolve(
            facts, ApplicationResolver::processFacts(facts.processIdentifier, proc.path()));
    }

    DesktopEntryFolder apps;
    FakeProc proc;
};

TEST_F(ApplicationResolverTest, IdentityFollowsTheRuleInItsOrder)
{
    using Class = std::pair<QString, QString>;
    const struct {
        const char* what;
        WindowFacts facts;
        const char* bundleId;
        const char* name;
        QString path; // empty: the executable
    } cases[] = {
        {"GTK application id, translated to the well-known id",
            {7, QStringLiteral("org.gnome.TextEditor"), Class {"gnome-text-editor", "Gnome-text-editor"}, true},
            "com.apple.TextEdit", "Text Editor", apps.path() + "/org.gnome.TextEditor.desktop"},
        {"launched desktop file of the process itself", {100, std::nullopt, Class {"code", "Code-oss"}, true}, "code",
            "Code", apps.path() + "/code.desktop"},
        {"StartupWMClass, translated to the well-known id",
            {8, std::nullopt, Class {"google-chrome", "Google-chrome"}, true}, "com.google.Chrome", "Google Chrome",
            apps.path() + "/google-chrome.desktop"},
        {"class matched against the file name", {9, std::nullopt, Class {"Navigator", "firefox-esr"}, true},
            "org.mozilla.firefox", "Firefox ESR", apps.path() + "/firefox-esr.desktop"},
        {"instance matched when the class does not",
            {10, std::nullopt, Class {"org.telegram.desktop", "TelegramDesktop"}, true}, "org.telegram.desktop",
            "Telegram Desktop", apps.path() + "/org.telegram.desktop.desktop"},
        {"inherited launch variables are ignored", {101, std::nullopt, Class {"xterm", "XTerm"}, true}, "xterm",
            "XTerm", QString()},
        {"no entry: lower-cased class and the executable", {102, std::nullopt, Class {"tool", "ToolMain"}, false},
            "toolmain", "ToolMain", QString()},
    };
    for (const auto& c : cases) {
        const RunningApplication app = resolve(c.facts);
        EXPECT_EQ(app.bundleIdentifier, QString::fromUtf8(c.bundleId)) << c.what;
        EXPECT_EQ(app.localizedName, QString::fromUtf8(c.name)) << c.what;
        EXPECT_EQ(app.processIdentifier, c.facts.processIdentifier) << c.what;
        EXPECT_EQ(app.isRegular, c.facts.regular) << c.what;
        if (!c.path.isEmpty()) {
            EXPECT_EQ(app.bundlePath, c.path) << c.what;
        }
    }
    EXPECT_EQ(
        resolve({101, std::nullopt, Class {"xterm", "XTerm"}, true}).bundlePath, QStringLiteral("/usr/bin/xterm"));
    EXPECT_EQ(resolve({102, std::nullopt, Class {"tool", "ToolMain"}, true}).bundlePath,
        QStringLiteral("/opt/tool/bin/tool"));
}

TEST_F(ApplicationResolverTest, AWindowWithoutClassOrProcessHasNoIdentity)
{
    const RunningApplication app = resolve({});
    EXPECT_FALSE(app.bundleIdentifier);
    EXPECT_FALSE(app.localizedName);
    EXPECT_FALSE(app.bundlePath);
}

} // namespace
