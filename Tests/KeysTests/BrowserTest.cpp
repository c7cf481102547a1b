// The web browsers as the voice commands see them on Linux.
#include "Support/QStringPrinter.h"

#include "Ostrel/Features/Keys/Browser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using ostrel::Browser;

namespace {

// Points the desktop's settings at a folder of the test's own while it lives.
class DesktopSettings {
public:
    DesktopSettings()
    {
        const std::pair<const char*, const char*> folders[] = {{"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
            {"XDG_CONFIG_DIRS", "etc/xdg"}, {"XDG_DATA_DIRS", "usr/share"}};
        for (const auto& [name, folder] : folders) {
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv(name, m_dir.filePath(QLatin1String(folder)).toUtf8());
            QDir(m_dir.path()).mkpath(QLatin1String(folder) + QStringLiteral("/applications"));
        }
        m_saved.append(
            {"XDG_CURRENT_DESKTOP", qgetenv("XDG_CURRENT_DESKTOP"), qEnvironmentVariableIsSet("XDG_CURRENT_DESKTOP")});
        qunsetenv("XDG_CURRENT_DESKTOP");
    }
    ~DesktopSettings()
    {
        for (const Saved& saved : m_saved) {
            if (saved.wasSet)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }

    // Writes a mimeapps.list at `path` within the folder.
    void write(const QString& path, const QByteArray& contents)
    {
        QFile file(m_dir.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };

    QTemporaryDir m_dir;
    QList<Saved> m_saved;
};

TEST(Browser, TheDefaultBrowserComesFromTheDesktopsSettingsUnderItsKnownIdentifier)
{
    DesktopSettings desktop;
    EXPECT_EQ(Browser::defaultBrowser(), std::nullopt);
    // A browser named only for plain web addresses, then the system's choice for secure ones, then
    // the user's, which wins; other types are no answer.
    desktop.write(QStringLiteral("usr/share/applications/mimeapps.list"),
        "[Default Applications]\ntext/html=gedit.desktop\nx-scheme-handler/http=chromium.desktop;\n");
    EXPECT_EQ(Browser::defaultBrowser(), QStringLiteral("org.chromium.Chromium"));
    desktop.write(QStringLiteral("usr/share/applications/mimeapps.list"),
        "[Default Applications]\nx-scheme-handler/http=chromium.desktop;\n"
        "x-scheme-handler/https=firefox.desktop;chromium.desktop;\n");
    EXPECT_EQ(Browser::defaultBrowser(), QStringLiteral("org.mozilla.firefox"));
    desktop.write(QStringLiteral("config/mimeapps.list"),
        "# mine\n[Default Applications]\nx-scheme-handler/https = org.qutebrowser.qutebrowser.desktop\n");
    EXPECT_EQ(Browser::defaultBrowser(), QStringLiteral("org.qutebrowser.qutebrowser"));
    // Read as the rest of the desktop reads them: the desktop's own list before the common one.
    qputenv("XDG_CURRENT_DESKTOP", "LXDE");
    desktop.write(QStringLiteral("config/lxde-mimeapps.list"),
        "[Default Applications]\nx-scheme-handler/https=brave-browser.desktop\n");
    EXPECT_EQ(Browser::defaultBrowser(), QStringLiteral("com.brave.Browser"));
}

TEST(Browser, NoBrowserCanBeScriptedSoNothingIsClosedOrReused)
{
    EXPECT_TRUE(Browser::running().isEmpty());
    EXPECT_EQ(Browser::closeTabs({QStringLiteral("youtube")}, QStringLiteral("org.mozilla.firefox")), std::nullopt);
    EXPECT_FALSE(Browser::reuseTab({QStringLiteral("youtube.com")}, QUrl(QStringLiteral("https://youtube.com")),
        QStringLiteral("com.google.Chrome")));
}

} // namespace
