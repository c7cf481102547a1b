#include "Platform/Linux/LinuxWorkspace.h"
#include "Support/DesktopEntryFolder.h"
#include "Support/EventLoop.h"
#include "Support/SessionBus.h"

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QTemporaryDir>
#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <sys/stat.h>

using namespace platform;
using testsupport::DesktopEntryFolder;

namespace {

// Records the items a file manager is asked to show.
class FakeFileManager final : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != QLatin1String("ShowItems"))
            return false;
        shown << message.arguments().value(0).toStringList();
        connection.send(message.createReply());
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    QStringList shown;
};

// The parts of the workspace that need no X server: desktop entries and the session bus.
class LinuxWorkspaceDesktopTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus("file-manager");
        QDBusConnection::disconnectFromBus("workspace");
    }

    testsupport::SessionBus bus;
    DesktopEntryFolder apps;
};

TEST_F(LinuxWorkspaceDesktopTest, RevealAsksTheFileManagerForTheFilesUrl)
{
    QDBusConnection fileManagerBus = QDBusConnection::connectToBus(bus.address(), "file-manager");
    FakeFileManager fileManager;
    ASSERT_TRUE(fileManagerBus.registerService("org.freedesktop.FileManager1"));
    ASSERT_TRUE(fileManagerBus.registerVirtualObject("/org/freedesktop/FileManager1", &fileManager));

    LinuxWorkspace workspace(QDBusConnection::connectToBus(bus.address(), "workspace"), {apps.path()}, ":none");
    workspace.revealInFileManager("/tmp/some folder/report #1.xlsx");
    ASSERT_TRUE(waitUntil([&] { return !fileManager.shown.isEmpty(); }));
    EXPECT_EQ(fileManager.shown, QStringList {"file:///tmp/some folder/report %231.xlsx"});
}

TEST_F(LinuxWorkspaceDesktopTest, InstalledApplicationsAreTheVisibleEntriesUnderTheirIdentifiers)
{
    apps.add("google-chrome.desktop", "Name=Google Chrome");
    apps.add("gimp.desktop", "Name=GIMP");
    apps.add("helper.desktop", "Name=Helper\nNoDisplay=true");
    LinuxWorkspace workspace(QDBusConnection::connectToBus(bus.address(), "workspace"), {apps.path()}, ":none");
    ASSERT_TRUE(waitUntil([&] { return workspace.installedApplicationsKnown(); }));

    QList<InstalledApplication> installed = workspace.installedApplications();
    std::sort(
        installed.begin(), installed.end(), [](const auto& a, const auto& b) { return a.identifier < b.identifier; });
    EXPECT_EQ(installed,
        (QList<InstalledApplication> {
            {"com.google.Chrome", "Google Chrome", apps.path() + "/google-chrome.desktop"},
            {"gimp", "GIMP", apps.path() + "/gimp.desktop"},
        }));
    EXPECT_FALSE(workspace.frontmostApplication());
    EXPECT_TRUE(workspace.runningApplications().isEmpty());
}

TEST_F(LinuxWorkspaceDesktopTest, OpeningAnInstalledEntryStartsItsCommandButAStrayEntryIsNeverRun)
{
    QTemporaryDir outside;
    const QString launched = outside.filePath("launched");
    const QString installed = apps.add("tool.desktop", "Name=Tool\nExec=touch \"" + launched + "\" %U");
    const QString ranAnyway = outside.filePath("ran-anyway");
    QFile stray(outside.filePath("stray.desktop"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write(("[Desktop Entry]\nType=Application\nName=Stray\nExec=touch \"" + ranAnyway + "\"\n").toUtf8());
    stray.close();
    LinuxWorkspace workspace(QDBusConnection::connectToBus(bus.address(), "workspace"), {apps.path()}, ":none");

    // Opened before the entries are read: it waits for them, and then its command runs.
    ASSERT_FALSE(workspace.installedApplicationsKnown());
    EXPECT_TRUE(workspace.open(QUrl::fromLocalFile(installed)));
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(launched); }));
    QFile::remove(launched);
    EXPECT_TRUE(workspace.open(QUrl::fromLocalFile(installed)));
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(launched); }));
    // Opening the stray entry goes to the default opener (absent here); its Exec line must not run.
    workspace.open(QUrl::fromLocalFile(stray.fileName()));
    runFor(500);
    EXPECT_FALSE(QFile::exists(ranAnyway));
}

// An entry's Icon is a file, a name in the icon theme, or a picture in a "pixmaps" data folder.
TEST_F(LinuxWorkspaceDesktopTest, AnApplicationsIconIsItsEntrysIconFromAFileTheThemeOrPixmaps)
{
    QTemporaryDir data;
    const auto picture = [](const QString& path, QColor colour) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path));
    };
    picture(apps.path() + "/tool.png", Qt::red);
    picture(data.filePath("icons/hicolor/48x48/apps/themed-tool.png"), Qt::blue);
    picture(data.filePath("pixmaps/pixmap-tool.png"), Qt::green);
    QFile index(data.filePath("icons/hicolor/index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
    index.close();
    const QStringList searchPaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({data.filePath("icons")});
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", data.path().toUtf8());
    struct Case {
        const char* icon;
        QColor colour; // none: no icon, the tile shows its letter
    };
    const std::string file = (apps.path() + "/tool.png").toStdString();
    const Case cases[] = {{file.c_str(), Qt::red}, {"themed-tool", Qt::blue}, {"pixmap-tool", Qt::green},
        {"pixmap-tool.png", Qt::green}, {"no-such-icon-anywhere", QColor()}};
    QStringList entries;
    for (const Case& c : cases) {
        entries << apps.add(QStringLiteral("tool-%1.desktop").arg(entries.size()),
            QStringLiteral("Name=Tool\nIcon=%1").arg(QString::fromUtf8(c.icon)));
    }
    LinuxWorkspace workspace(QDBusConnection::connectToBus(bus.address(), "workspace"), {apps.path()}, ":none");
    ASSERT_TRUE(waitUntil([&] { return workspace.installedApplicationsKnown(); }));
    int arrivals = 0;
    QObject::connect(&workspace, &Workspace::iconsChanged, [&] { ++arrivals; });

    // Found off the caller's thread: none while they are being found, then announced once.
    for (const QString& entry : entries) {
        EXPECT_TRUE(workspace.icon(entry).isNull());
        EXPECT_TRUE(workspace.isIconPending(entry));
    }
    ASSERT_TRUE(waitUntil([&] { return arrivals > 0; }));
    runFor(100);
    EXPECT_EQ(arrivals, 1);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QIcon icon = workspace.icon(entries[i]);
        EXPECT_FALSE(workspace.isIconPending(entries[i]));
        EXPECT_EQ(icon.isNull(), !cases[i].colour.isValid()) << cases[i].icon;
        if (!icon.isNull()) {
            EXPECT_EQ(icon.pixmap(32, 32).toImage().pixelColor(16, 16), cases[i].colour) << cases[i].icon;
        }
    }

    qputenv("XDG_DATA_DIRS", dataDirs);
    QIcon::setThemeSearchPaths(searchPaths);
}

} // namespace

// The default application of an address scheme, read from real mimeapps.list files in temporary
// XDG folders: the desktop's own file before the common one, configuration before data, the
// first listed entry that is installed, added associations only after every default and less
// those a more important file removed; a file changed later is read again.
TEST_F(LinuxWorkspaceDesktopTest, TheDefaultApplicationOfASchemeFollowsTheMimeAppsLists)
{
    QTemporaryDir xdg;
    const auto write = [&xdg](const QString& relative, const QString& text) {
        const QString path = xdg.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    };
    struct Variable {
        const char* name;
        QByteArray previous = qgetenv(name);
        ~Variable() { previous.isNull() ? qunsetenv(name) : qputenv(name, previous); }
    };
    const Variable variables[] {
        {"XDG_CONFIG_HOME"}, {"XDG_CONFIG_DIRS"}, {"XDG_DATA_HOME"}, {"XDG_DATA_DIRS"}, {"XDG_CURRENT_DESKTOP"}};
    qputenv("XDG_CONFIG_HOME", xdg.filePath("config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", xdg.filePath("etc-xdg").toUtf8());
    qputenv("XDG_DATA_HOME", xdg.filePath("data").toUtf8());
    qputenv("XDG_DATA_DIRS", xdg.filePath("usr-share").toUtf8());
    qputenv("XDG_CURRENT_DESKTOP", "X-Test:GNOME");
    for (const char* id : {"thunderbird", "evolution", "geary", "firefox"})
        apps.add(QString::fromLatin1(id) + ".desktop", "Name=" + QString::fromLatin1(id).toUpper());

    write("config/x-test-mimeapps.list", "[Default Applications]\nx-scheme-handler/mailto=uninstalled.desktop\n");
    write("config/mimeapps.list",
        "# the user's choice\n[Default Applications]\nx-scheme-handler/mailto=evolution.desktop;geary.desktop;\n"
        "x-scheme-handler/https=firefox.desktop\n[Removed Associations]\nx-scheme-handler/webcal=geary.desktop\n");
    write("etc-xdg/mimeapps.list", "[Default Applications]\nx-scheme-handler/mailto=thunderbird.desktop\n");
    write("usr-share/applications/mimeapps.list",
        "[Added Associations]\nx-scheme-handler/webcal=geary.desktop;thunderbird.desktop\n");
    LinuxWorkspace workspace(QDBusConnection::connectToBus(bus.address(), "workspace"), {apps.path()}, ":none");
    ASSERT_TRUE(waitUntil([&] { return workspace.installedApplicationsKnown(); }));

    const auto handler = [&workspace](const QString& scheme) {
        const std::optional<InstalledApplication> application = workspace.defaultApplication(scheme);
        return application ? application->name : QStringLiteral("none");
    };
    ASSERT_TRUE(waitUntil([&] { return handler("mailto") == "EVOLUTION"; }));
    EXPECT_EQ(handler("https"), "FIREFOX");
    EXPECT_EQ(handler("webcal"), "THUNDERBIRD") << "geary was removed by a more important file";
    EXPECT_EQ(handler("sms"), "none");
    EXPECT_EQ(workspace.defaultApplication("mailto")->path, apps.path() + "/evolution.desktop");

    // The user picks another mail program; the next question hears of it.
    write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/mailto=geary.desktop\n");
    EXPECT_TRUE(waitUntil([&] { return handler("mailto") == "GEARY"; }));
    // Nothing of the user's: the system's default.
    QFile::remove(xdg.filePath("config/mimeapps.list"));
    EXPECT_TRUE(waitUntil([&] { return handler("mailto") == "THUNDERBIRD"; }));
}

// A question asked while the lists are still being read (one is a pipe nobody has written yet) is
// answered at once from what is known, and the caller is told when the reading lands.
TEST_F(LinuxWorkspaceDesktopTest, AQuestionBeforeTheListsAreReadIsAnsweredAtOnceAndTheArrivalTold)
{
    QTemporaryDir xdg;
    const QString list = xdg.filePath("mimeapps.list");
    ASSERT_EQ(mkfifo(QFile::encodeName(list).constData(), 0600), 0);
    apps.add("geary.desktop", "Name=Geary");
    LinuxWorkspace workspace(
        QDBusConnection::connectToBus(bus.address(), "workspace"), {apps.path()}, ":none", nullptr, {list});
    ASSERT_TRUE(waitUntil([&] { return workspace.installedApplicationsKnown(); }));
    int told = 0;
    QObject::connect(&workspace, &Workspace::installedApplicationsChanged, [&] { ++told; });

    std::atomic<bool> written = false;
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        QFile pipe(list);
        if (pipe.open(QIODevice::WriteOnly))
            pipe.write("[Default Applications]\nx-scheme-handler/mailto=geary.desktop\n");
        written = true;
    });
    EXPECT_FALSE(workspace.defaultApplication("mailto"));
    EXPECT_FALSE(written) << "the question waited for the reading";
    EXPECT_TRUE(waitUntil([&] { return told > 0; }));
    writer.join();
    // A plain file from here on, for the reading the next question starts.
    QFile::remove(list);
    QFile plain(list);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("[Default Applications]\nx-scheme-handler/mailto=geary.desktop\n");
    plain.close();
    ASSERT_TRUE(workspace.defaultApplication("mailto"));
    EXPECT_EQ(workspace.defaultApplication("mailto")->name, "Geary");
}
