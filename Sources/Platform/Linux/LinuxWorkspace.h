#pragma once

#include "Platform/Workspace.h"
#include "Platform/Linux/ApplicationResolver.h"
#include "Platform/Linux/DefaultApplications.h"
#include "Platform/Linux/DesktopEntries.h"
#include "Platform/Linux/X11Display.h"

#include <QAbstractFileIconProvider>
#include <QDBusConnection>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QThreadPool>

#include <memory>
#include <optional>

namespace platform {

struct IconTheme;
class X11RootWatcher;
class X11StartWindows;

// The workspace on an EWMH window manager: the frontmost application is the owner of
// _NET_ACTIVE_WINDOW, the running ones are the owners of _NET_CLIENT_LIST, and changes of either
// property become the activation and launch signals. Files are revealed through the session bus's
// org.freedesktop.FileManager1.
//
// The running applications are kept: each change of the client list is read on a worker, over a
// connection of its own, for the windows not seen before (their properties, their process's
// environment and executable), and the identities are resolved again from memory when the
// installed entries change. The window in front is read there too, at each change of
// _NET_ACTIVE_WINDOW or of the front window's own properties, and its application announced once
// it is in: asking for the application in front, its window's title, or whether it fills a screen
// (only the application in front is known to), answers what was last read. Until the first
// reading and the installed entries are in, nothing is known to run and nothing is in front; whoever was told so then
// hears of the application in front, and so does anyone when another one came to the front meanwhile.
// An application whose windows came after the workspace was built is a launch, though the first
// reading be the first to see it.
class LinuxWorkspace final : public Workspace {
    Q_OBJECT
public:
    LinuxWorkspace(QDBusConnection sessionBus, QStringList applicationFolders = DesktopEntries::standardFolders(),
        const QByteArray& displayName = {}, QObject* parent = nullptr,
        QStringList mimeAppsFiles = DefaultApplications::standardFiles(DefaultApplications::desktopNames()));
    ~LinuxWorkspace() override;

    std::optional<RunningApplication> frontmostApplication() const override;
    std::optional<QString> frontWindowTitle() const override;
    QList<RunningApplication> runningApplications() const override;
    QList<InstalledApplication> installedApplications() const override;
    bool installedApplicationsKnown() const override { return m_entries.isLoaded(); }
    RunningApplication currentApplication() const override;
    std::optional<InstalledApplication> defaultApplication(const QString& scheme) const override;
    bool open(const QUrl& url) override;
    void revealInFileManager(const QString& path) override;
    QIcon icon(const QString& path) const override;
    bool isIconPending(const QString& path) const override { return m_iconsAsked.contains(path); }
    bool bringToFront(const RunningApplication& application) override;
    bool terminate(const RunningApplication& application) override;
    bool isFullscreen(const RunningApplication& application) const override;

    const DesktopEntries& desktopEntries() const { return m_entries; }
    // Whether the first reading of the clients and the installed entries are in.
    bool isReady() const { return m_ready; }

private:
    struct Facts {
        WindowFacts window;
        ProcessFacts process;
    };
    // The client windows in the window manager's order (oldest first) and the facts of each.
    struct Clients {
        std::vector<XWindow> windows;
        QHash<XWindow, Facts> facts;
        // The first reading's: the window in front as the watch began, and the clients that were
        // on the screen when the workspace was built (the others came since, and are launches).
        std::optional<XWindow> active;
        QSet<XWindow> existed;
    };
    // The window _NET_ACTIVE_WINDOW names, its facts when the client list did not hold them, its
    // title, and whether a window of its application covers a screen.
    struct FrontReading {
        std::optional<XWindow> window;
        std::optional<Facts> facts;
        std::optional<QString> title;
        bool fullscreen = false;
    };

    // Reads the client list on the worker; one reading runs at a time, and a change meanwhile
    // makes another once it is in (the first once the workspace is ready).
    void readClients();
    void clientsRead(Clients clients, quint64 reading);
    // Once the first reading and the installed entries are in: resolves them, takes the
    // application in front at the start as known, and announces what changed since.
    void takeInFirstReading();
    // The running applications, keyed by process; windows that name no process stand for an
    // application each. Launches are announced unless `quietly`.
    void resolveApplications(bool quietly);
    std::vector<XWindow> windowsOf(pid_t pid) const;
    // What the window and its process say; a window that names neither its process nor its class
    // is completed from its group's leader or the window it belongs to. None when the window is gone.
    static std::optional<Facts> readFacts(const X11Display& display, XWindow window);
    static bool namesItself(const Facts& facts);
    RunningApplication resolve(const Facts& facts) const { return m_resolver.resolve(facts.window, facts.process); }
    // The application the facts stand for; none when nothing names it.
    std::optional<RunningApplication> named(const Facts& facts) const;
    // Whether one of `windows` is in the full-screen state or has the size of one of `screens`
    // (in the server's pixels).
    static bool coversAScreen(
        const X11Display& display, const std::vector<XWindow>& windows, const QList<QSize>& screens);
    void propertyChanged(const QByteArray& property);
    // Reads the window in front on the worker, then announces its application when it is another
    // than the one last announced; one reading runs at a time, and a change meanwhile makes another.
    void readFront();
    void frontRead(const FrontReading& reading);

    QDBusConnection m_sessionBus;
    DesktopEntries m_entries;
    mutable DefaultApplications m_defaults;
    ApplicationResolver m_resolver;
    // The worker's own connection, which only the reader's one thread uses.
    std::shared_ptr<X11Display> m_readerDisplay;
    QThreadPool m_reader;
    Clients m_clients;
    QFuture<Clients> m_reading;
    // Readings started and taken in.
    quint64 m_readings = 0;
    quint64 m_readingsIn = 0;
    bool m_clientsChanged = false;
    // The root window's windows when the workspace was built, until the first reading takes them.
    std::shared_ptr<X11StartWindows> m_startWindows;
    // The root window's properties that changed before the workspace was ready.
    QSet<QByteArray> m_heardEarly;
    // The window in front when the watch began; its facts come with the first reading.
    std::optional<XWindow> m_startWindow;
    bool m_ready = false;
    // Someone asked for the application in front before the first reading was in, and heard none.
    mutable bool m_toldNone = false;
    QList<std::pair<qint64, RunningApplication>> m_applications;
    mutable std::optional<QList<InstalledApplication>> m_installed;
    X11RootWatcher* m_rootWatcher = nullptr;
    QFuture<FrontReading> m_frontReading;
    bool m_frontChanged = false;
    // The application in front as last announced, and what its window said of itself.
    std::optional<RunningApplication> m_frontmost;
    std::optional<Facts> m_frontFacts;
    std::optional<QString> m_frontTitle;
    bool m_frontFullscreen = false;
    // What a window stands for does not change while it lives. Forgotten when the client list or
    // the entries change; a window that names nothing yet is not kept.
    QHash<XWindow, RunningApplication> m_applicationOf;
    // What our own process says of itself, once the worker has read it.
    std::optional<ProcessFacts> m_ownProcess;
    mutable std::optional<RunningApplication> m_current;
    // Views ask for an entry's icon on every rebuild; each is found once, on a thread of its own,
    // since finding it in the icon theme reads the disk.
    void findIcon(const QString& path) const;
    struct FoundIcon {
        QImage image;
        // The file's kind, for the desktop's generic icon, when neither it nor its type names one.
        std::optional<QAbstractFileIconProvider::IconType> kind;
    };
    // An application's or a file's icon, found as desktops find it; on the icon finder's thread. A
    // desktop entry's Icon is a file when it is a path, else a name in the icon theme or a
    // "pixmaps" folder; any other file has its type's icon.
    static FoundIcon findIconOf(IconTheme& theme, const QString& path, std::optional<QString> name);
    void iconFound(const QString& path, quint64 read, const FoundIcon& found);
    mutable QHash<QString, QIcon> m_icons;
    mutable QSet<QString> m_iconsAsked;
    // Counts the changes of the entries: an icon found before the last one is not kept.
    quint64 m_entriesRead = 0;
    mutable QThreadPool m_iconFinder;
    // Used by the icon finder's tasks only, which run one at a time.
    std::shared_ptr<IconTheme> m_iconTheme;
};

} // namespace platform
