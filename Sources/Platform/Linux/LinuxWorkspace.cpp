#include "Platform/Linux/LinuxWorkspace.h"

#include "Platform/Linux/DesktopFile.h"
#include "Platform/Linux/KnownApplications.h"
#include "Platform/Linux/PidfdProcessSignals.h"
#include "Platform/Linux/X11RootWatcher.h"

#include <QAbstractFileIconProvider>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QStandardPaths>

#include <X11/Xlib.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <cstdlib>

#include <unistd.h>

namespace platform {

namespace {

// A desktop entry's Icon, found as desktops find it: a file when it is a path, else a name in the
// icon theme (or the theme it falls back to), else a picture in a "pixmaps" data folder.
QIcon iconNamed(const QString& name)
{
    if (QFileInfo(name).isAbsolute())
        return QFileInfo(name).isFile() ? QIcon(name) : QIcon();
    if (const QIcon themed = QIcon::fromTheme(name); !themed.isNull())
        return themed;
    const QStringList folders = QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("pixmaps"), QStandardPaths::LocateDirectory);
    for (const QString& folder : folders) {
        for (const char* suffix : {"", ".png", ".svg", ".xpm"}) {
            const QString file = folder + u'/' + name + QLatin1String(suffix);
            if (QFileInfo(file).isFile())
                return QIcon(file);
        }
    }
    return QIcon();
}

qint64 keyOf(pid_t pid, XWindow window)
{
    // Windows that name no process stand for an application each; their keys stay negative.
    return pid > 0 ? qint64(pid) : -qint64(window);
}

} // namespace

LinuxWorkspace::LinuxWorkspace(
    QDBusConnection sessionBus, QStringList applicationFolders, const QByteArray& displayName, QObject* parent)
    : Workspace(parent)
    , m_sessionBus(std::move(sessionBus))
    , m_entries(std::move(applicationFolders))
    , m_resolver(m_entries)
    , m_display(displayName)
{
    // Without a desktop that names an icon theme, applications' icons come from the one theme
    // every desktop falls back to.
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("hicolor"));
    if (!m_display.isOpen())
        return;
    // Listen first, then read: a change in between is then announced rather than lost.
    auto* watcher = new X11RootWatcher(displayName, this);
    connect(watcher, &X11RootWatcher::propertyChanged, this, &LinuxWorkspace::propertyChanged);
    m_frontmost = frontmostApplication();
    for (const auto& [key, application] : applications())
        m_running.insert(key);
}

LinuxWorkspace::~LinuxWorkspace() = default;

std::vector<XWindow> LinuxWorkspace::clientWindows() const
{
    if (!m_display.isOpen())
        return {};
    return m_display.items(m_display.root(), "_NET_CLIENT_LIST", XA_WINDOW);
}

std::vector<XWindow> LinuxWorkspace::windowsOf(pid_t pid) const
{
    std::vector<XWindow> result;
    if (pid <= 0)
        return result;
    for (const XWindow window : clientWindows()) {
        auto known = m_processOf.constFind(window);
        if (known == m_processOf.cend()) {
            known = m_processOf.insert(
                window, static_cast<pid_t>(m_display.item(window, "_NET_WM_PID", XA_CARDINAL).value_or(0)));
        }
        if (*known == pid)
            result.push_back(window);
    }
    return result;
}

std::optional<WindowFacts> LinuxWorkspace::facts(XWindow window) const
{
    // A window that is gone reads as one without any property; it stands for nothing. The window
    // manager may still name it as the active window for a while after it closed.
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(m_display.get(), window, &attributes))
        return std::nullopt;
    WindowFacts facts = ownFacts(window);
    // A window that names neither its process nor its class speaks for its group, as it does to a
    // task bar: the group's client leader, else the window it is a dialog of.
    for (const char* link : {"WM_CLIENT_LEADER", "WM_TRANSIENT_FOR"}) {
        if (facts.processIdentifier > 0 && facts.windowClass)
            break;
        const std::optional<unsigned long> other = m_display.item(window, link, XA_WINDOW);
        if (!other || *other == None || *other == window)
            continue;
        const WindowFacts group = ownFacts(*other);
        if (facts.processIdentifier <= 0)
            facts.processIdentifier = group.processIdentifier;
        if (!facts.windowClass)
            facts.windowClass = group.windowClass;
        if (!facts.gtkApplicationId)
            facts.gtkApplicationId = group.gtkApplicationId;
    }
    return facts;
}

WindowFacts LinuxWorkspace::ownFacts(XWindow window) const
{
    WindowFacts facts;
    facts.processIdentifier = static_cast<pid_t>(m_display.item(window, "_NET_WM_PID", XA_CARDINAL).value_or(0));
    facts.gtkApplicationId = m_display.text(window, "_GTK_APPLICATION_ID");
    facts.windowClass = m_display.windowClass(window);
    if (facts.windowClass && facts.windowClass->first.isEmpty() && facts.windowClass->second.isEmpty())
        facts.windowClass.reset();
    const std::vector<unsigned long> types = m_display.items(window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    const std::vector<unsigned long> states = m_display.items(window, "_NET_WM_STATE", XA_ATOM);
    const auto has = [](const std::vector<unsigned long>& list, XAtom atom) {
        return std::find(list.begin(), list.end(), atom) != list.end();
    };
    facts.regular = (types.empty() || has(types, m_display.atom("_NET_WM_WINDOW_TYPE_NORMAL"))
                        || has(types, m_display.atom("_NET_WM_WINDOW_TYPE_DIALOG")))
        && !has(states, m_display.atom("_NET_WM_STATE_SKIP_TASKBAR"));
    return facts;
}

QList<std::pair<qint64, RunningApplication>> LinuxWorkspace::applications() const
{
    QHash<qint64, WindowFacts> byKey;
    QList<qint64> order;
    for (const XWindow window : clientWindows()) {
        const std::optional<WindowFacts> named = facts(window);
        if (!named)
            continue;
        const WindowFacts& found = *named;
        const qint64 key = keyOf(found.processIdentifier, window);
        auto existing = byKey.find(key);
        if (existing == byKey.end()) {
            byKey.insert(key, found);
            order << key;
        } else if (found.regular && !existing->regular) {
            // The identity comes from an ordinary window rather than a panel of the same process.
            *existing = found;
        }
    }
    QList<std::pair<qint64, RunningApplication>> result;
    for (const qint64 key : order)
        result.append({key, m_resolver.resolve(byKey.value(key))});
    return result;
}

std::optional<RunningApplication> LinuxWorkspace::frontmostApplication() const
{
    if (!m_display.isOpen())
        return std::nullopt;
    const std::optional<XWindow> active = m_display.activeWindow();
    if (!active)
        return std::nullopt;
    if (const auto known = m_applicationOf.constFind(*active); known != m_applicationOf.cend())
        return *known;
    const std::optional<WindowFacts> found = facts(*active);
    if (!found)
        return std::nullopt;
    const RunningApplication application = m_resolver.resolve(*found);
    // A window that nothing names is no application the user could be told about. It is read
    // again next time: a window may name itself only after it has come to the front.
    if (!application.bundleIdentifier && !application.localizedName)
        return std::nullopt;
    m_applicationOf.insert(*active, application);
    return application;
}

std::optional<QString> LinuxWorkspace::frontWindowTitle() const
{
    if (!m_display.isOpen())
        return std::nullopt;
    const std::optional<XWindow> active = m_display.activeWindow();
    if (!active)
        return std::nullopt;
    std::optional<QString> title = m_display.text(*active, "_NET_WM_NAME");
    return title ? title : m_display.text(*active, "WM_NAME");
}

QList<RunningApplication> LinuxWorkspace::runningApplications() const
{
    QList<RunningApplication> result;
    for (const auto& [key, application] : applications())
        result << application;
    return result;
}

QList<InstalledApplication> LinuxWorkspace::installedApplications() const
{
    QList<InstalledApplication> result;
    for (const DesktopEntry& entry : m_entries.all()) {
        if (!entry.hidden)
            result << InstalledApplication {KnownApplications::identifier(entry.id), entry.name, entry.path};
    }
    return result;
}

RunningApplication LinuxWorkspace::currentApplication() const
{
    // Our own identity is found once, without reading our /proc entries on every call.
    if (m_current)
        return *m_current;
    // Qt names our windows' class after the application name with a capital first letter.
    QString name = QCoreApplication::applicationName();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    m_current = m_resolver.resolve(WindowFacts {getpid(), std::nullopt, std::pair {name.toLower(), name}, true});
    return *m_current;
}

bool LinuxWorkspace::open(const QUrl& url)
{
    if (!url.isValid())
        return false;
    // Only installed entries are started from their Exec line: a .desktop file from anywhere else
    // (a download, a shelf item) is a document, and its command is never run.
    if (url.isLocalFile()) {
        if (const std::optional<DesktopEntry> entry = m_entries.byPath(url.toLocalFile()))
            return DesktopFile::start(entry->path, std::nullopt);
    }
    return QDesktopServices::openUrl(url);
}

void LinuxWorkspace::revealInFileManager(const QString& path)
{
    const QUrl file = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    call << QStringList {file.toString()} << QString();
    auto* watcher = new QDBusPendingCallWatcher(m_sessionBus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, file](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        // Without a file manager on the bus, the folder itself is the next best view.
        if (done->isError())
            open(QUrl::fromLocalFile(QFileInfo(file.toLocalFile()).absolutePath()));
    });
}

QIcon LinuxWorkspace::icon(const QString& path) const
{
    // Views ask on every rebuild; an entry's icon is looked up once.
    if (const auto known = m_icons.constFind(path); known != m_icons.cend())
        return *known;
    QIcon found;
    if (path.endsWith(QLatin1String(".desktop"))) {
        const std::optional<DesktopFile> entry = DesktopFile::read(path);
        const QString name = entry ? entry->value(QStringLiteral("Icon")).value_or(QString()) : QString();
        found = name.isEmpty() ? QAbstractFileIconProvider().icon(QFileInfo(path)) : iconNamed(name);
    } else {
        found = QAbstractFileIconProvider().icon(QFileInfo(path));
    }
    m_icons.insert(path, found);
    return found;
}

bool LinuxWorkspace::bringToFront(const RunningApplication& application)
{
    for (const XWindow window : windowsOf(application.processIdentifier)) {
        if (const std::optional<WindowFacts> found = facts(window); found && found->regular) {
            m_display.requestActivation(window);
            return true;
        }
    }
    return false;
}

bool LinuxWorkspace::terminate(const RunningApplication& application)
{
    if (application.processIdentifier == getpid())
        return false;
    const std::vector<XWindow> windows = windowsOf(application.processIdentifier);
    for (const XWindow window : windows)
        m_display.requestClose(window);
    return !windows.empty();
}

bool LinuxWorkspace::forceTerminate(const RunningApplication& application)
{
    return !PidfdProcessSignals().kill({application.processIdentifier}).empty();
}

bool LinuxWorkspace::coversAScreen(XWindow window) const
{
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(m_display.get(), window, &attributes))
        return false;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize size = screen->geometry().size() * screen->devicePixelRatio();
        if (std::abs(size.width() - attributes.width) < 1 && std::abs(size.height() - attributes.height) < 1)
            return true;
    }
    return false;
}

bool LinuxWorkspace::isFullscreen(const RunningApplication& application) const
{
    const XAtom fullscreen = m_display.atom("_NET_WM_STATE_FULLSCREEN");
    for (const XWindow window : windowsOf(application.processIdentifier)) {
        if (const std::optional<WindowFacts> found = facts(window); !found || !found->regular)
            continue;
        const std::vector<unsigned long> states = m_display.items(window, "_NET_WM_STATE", XA_ATOM);
        if (std::find(states.begin(), states.end(), fullscreen) != states.end() || coversAScreen(window))
            return true;
    }
    return false;
}

void LinuxWorkspace::propertyChanged(unsigned long property)
{
    if (property == m_display.atom("_NET_ACTIVE_WINDOW")) {
        followFront();
    } else if (property == m_display.atom("_NET_CLIENT_LIST")) {
        // A window that went may have left its id to a new one.
        m_applicationOf.clear();
        m_processOf.clear();
        QSet<qint64> running;
        QList<RunningApplication> launched;
        for (const auto& [key, application] : applications()) {
            running.insert(key);
            if (!m_running.contains(key))
                launched << application;
        }
        // Up to date before anyone hears of it, in case a receiver spins the event loop.
        m_running = std::move(running);
        for (const RunningApplication& application : launched)
            emit applicationLaunched(application);
        // The active window may be one that just closed, which the window manager still names.
        followFront();
    }
}

void LinuxWorkspace::followFront()
{
    std::optional<RunningApplication> front = frontmostApplication();
    if (front == m_frontmost)
        return;
    m_frontmost = front;
    if (front)
        emit applicationActivated(*front);
    else
        emit activeApplicationCleared();
}

} // namespace platform
