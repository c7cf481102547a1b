#include "Platform/Linux/LinuxWorkspace.h"

#include "Platform/Linux/DesktopFile.h"
#include "Platform/Linux/IconTheme.h"
#include "Platform/Linux/KnownApplications.h"
#include "Platform/Linux/X11RootWatcher.h"
#include "Platform/Linux/X11StartWindows.h"
#include "Platform/WhenReady.h"

#include <QAbstractFileIconProvider>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMimeDatabase>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <X11/Xlib.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <unistd.h>

namespace platform {

namespace {

// Large enough for the biggest place an icon shows, at two pixels per point.
constexpr int iconPixels = 128;

const QByteArray activeWindowProperty = QByteArrayLiteral("_NET_ACTIVE_WINDOW");
const QByteArray clientListProperty = QByteArrayLiteral("_NET_CLIENT_LIST");

qint64 keyOf(pid_t pid, XWindow window)
{
    // Windows that name no process stand for an application each; their keys stay negative.
    return pid > 0 ? qint64(pid) : -qint64(window);
}

// What `window` says of itself over `display`, without its process.
WindowFacts windowFacts(const X11Display& display, XWindow window)
{
    WindowFacts facts;
    facts.processIdentifier = static_cast<pid_t>(display.item(window, "_NET_WM_PID", XA_CARDINAL).value_or(0));
    facts.gtkApplicationId = display.text(window, "_GTK_APPLICATION_ID");
    facts.windowClass = display.windowClass(window);
    if (facts.windowClass && facts.windowClass->first.isEmpty() && facts.windowClass->second.isEmpty())
        facts.windowClass.reset();
    const std::vector<unsigned long> types = display.items(window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    const std::vector<unsigned long> states = display.items(window, "_NET_WM_STATE", XA_ATOM);
    const auto has = [](const std::vector<unsigned long>& list, XAtom atom) {
        return std::find(list.begin(), list.end(), atom) != list.end();
    };
    facts.regular = (types.empty() || has(types, display.atom("_NET_WM_WINDOW_TYPE_NORMAL"))
                        || has(types, display.atom("_NET_WM_WINDOW_TYPE_DIALOG")))
        && !has(states, display.atom("_NET_WM_STATE_SKIP_TASKBAR"));
    return facts;
}

// What `window` says, completed from its group as a task bar completes it: the group's client
// leader, else the window it is a dialog of. None when the window is gone; the window manager may
// still name it as the active window for a while after it closed.
std::optional<WindowFacts> groupFacts(const X11Display& display, XWindow window)
{
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(display.get(), window, &attributes))
        return std::nullopt;
    WindowFacts facts = windowFacts(display, window);
    for (const char* link : {"WM_CLIENT_LEADER", "WM_TRANSIENT_FOR"}) {
        if (facts.processIdentifier > 0 && facts.windowClass)
            break;
        const std::optional<unsigned long> other = display.item(window, link, XA_WINDOW);
        if (!other || *other == None || *other == window)
            continue;
        const WindowFacts group = windowFacts(display, *other);
        if (facts.processIdentifier <= 0)
            facts.processIdentifier = group.processIdentifier;
        if (!facts.windowClass)
            facts.windowClass = group.windowClass;
        if (!facts.gtkApplicationId)
            facts.gtkApplicationId = group.gtkApplicationId;
    }
    return facts;
}

// The child of the root window that holds `window`: the frame a reparenting window manager put it
// in, else the window itself.
XWindow topLevel(const X11Display& display, XWindow window)
{
    for (;;) {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display.get(), window, &root, &parent, &children, &count))
            return window;
        if (children)
            XFree(children);
        if (parent == root || parent == None)
            return window;
        window = parent;
    }
}

// Which of `clients` were on the screen, themselves or in their frame, as `start` found it; all of
// them when the start is unknown, so that nothing there then is taken for a launch.
QSet<XWindow> existedAtStart(
    const X11Display& display, const std::vector<XWindow>& clients, const std::optional<QSet<XWindow>>& start)
{
    QSet<XWindow> existed;
    for (const XWindow window : clients) {
        if (!start || start->contains(window) || start->contains(topLevel(display, window)))
            existed.insert(window);
    }
    return existed;
}

} // namespace

LinuxWorkspace::LinuxWorkspace(QDBusConnection sessionBus, QStringList applicationFolders,
    const QByteArray& displayName, QObject* parent, QStringList mimeAppsFiles)
    : Workspace(parent)
    , m_sessionBus(std::move(sessionBus))
    , m_entries(std::move(applicationFolders))
    , m_defaults(std::move(mimeAppsFiles))
    , m_resolver(m_entries)
    , m_readerDisplay(std::make_shared<X11Display>(displayName))
    , m_startWindows(std::make_shared<X11StartWindows>())
{
    // Without a desktop that names an icon theme, applications' icons come from the one theme
    // every desktop falls back to.
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("hicolor"));
    m_reader.setMaxThreadCount(1);
    m_iconFinder.setMaxThreadCount(1);
    m_iconTheme = std::make_shared<IconTheme>();
    connect(&m_entries, &DesktopEntries::changed, this, [this] {
        m_installed.reset();
        m_current.reset();
        m_applicationOf.clear();
        m_icons.clear();
        m_iconsAsked.clear();
        ++m_entriesRead;
        if (m_ready) {
            resolveApplications(true);
            // The window in front may stand for another application now; the next caller hears it.
            m_frontmost = m_frontFacts ? named(*m_frontFacts) : std::nullopt;
        } else {
            takeInFirstReading();
        }
        emit installedApplicationsChanged();
    });
    connect(&m_defaults, &DefaultApplications::changed, this, &Workspace::installedApplicationsChanged);
    whenReady(QtConcurrent::run(&m_reader, [] { return ApplicationResolver::processFacts(getpid()); }), this,
        [this](const ProcessFacts& own) {
            m_ownProcess = own;
            m_current.reset();
        });
    // Listen first, then read: a change in between is then announced rather than lost, and a
    // window that came between the start and the first reading is found new against the start's.
    m_rootWatcher = new X11RootWatcher({activeWindowProperty, clientListProperty}, displayName, this);
    connect(m_rootWatcher, &X11RootWatcher::listening, this, &LinuxWorkspace::readClients);
    connect(m_rootWatcher, &X11RootWatcher::propertyChanged, this, &LinuxWorkspace::propertyChanged);
    connect(m_rootWatcher, &X11RootWatcher::windowPropertyChanged, this, [this] {
        // The window in front may have another title, or name itself now.
        if (m_ready)
            readFront();
    });
}

LinuxWorkspace::~LinuxWorkspace() = default;

void LinuxWorkspace::readClients()
{
    // Until the first reading is taken in, a change is read once it is.
    if (m_reading.isRunning() || (m_readings > 0 && !m_ready)) {
        m_clientsChanged = true;
        return;
    }
    m_clientsChanged = false;
    const quint64 reading = ++m_readings;
    m_reading = QtConcurrent::run(
        &m_reader, [display = m_readerDisplay, known = m_clients.facts, start = std::exchange(m_startWindows, {})] {
            Clients clients;
            // The first reading also reads the window in front at the start, which need not be a
            // client, and which clients were there at the start.
            if (start)
                clients.active = display->activeWindow();
            clients.windows = display->items(display->root(), "_NET_CLIENT_LIST", XA_WINDOW);
            if (start)
                clients.existed = existedAtStart(*display, clients.windows, start->take());
            std::vector<XWindow> wanted = clients.windows;
            if (clients.active)
                wanted.push_back(*clients.active);
            for (const XWindow window : wanted) {
                const auto found = known.constFind(window);
                if (found != known.cend()) {
                    clients.facts.insert(window, *found);
                    continue;
                }
                if (const std::optional<Facts> read = readFacts(*display, window))
                    clients.facts.insert(window, *read);
            }
            return clients;
        });
    whenReady(m_reading, this, [this, reading](const Clients& clients) { clientsRead(clients, reading); });
}

void LinuxWorkspace::clientsRead(Clients clients, quint64 reading)
{
    if (reading <= m_readingsIn)
        return;
    m_readingsIn = reading;
    if (reading == 1)
        m_startWindow = clients.active;
    m_clients = std::move(clients);
    // A window that went may have left its id to a new one.
    m_applicationOf.clear();
    if (!m_ready)
        return takeInFirstReading();
    resolveApplications(false);
    // The active window may be one that just closed, which the window manager still names.
    readFront();
    if (m_clientsChanged)
        readClients();
}

void LinuxWorkspace::takeInFirstReading()
{
    if (m_ready || m_readingsIn == 0 || !m_entries.isLoaded())
        return;
    m_ready = true;
    // Clients that came after the start are launches, though the first reading was the first to see them.
    resolveApplications(false);
    const QSet<QByteArray> heard = std::exchange(m_heardEarly, {});
    m_clientsChanged = m_clientsChanged || heard.contains(clientListProperty);
    // The application in front at the start is no news, unless someone was told there was none or
    // another window came to the front meanwhile.
    if (m_startWindow && !m_toldNone && !heard.contains(activeWindowProperty)) {
        if (const auto found = m_clients.facts.constFind(*m_startWindow); found != m_clients.facts.cend()) {
            m_frontmost = named(*found);
            m_frontFacts = *found;
        }
    }
    readFront();
    // Windows that came or went while the first reading ran are launches and quits to announce.
    if (m_clientsChanged)
        readClients();
}

void LinuxWorkspace::resolveApplications(bool quietly)
{
    QHash<qint64, Facts> byKey;
    QList<qint64> order;
    // An application with a window there at the start is no launch.
    QSet<qint64> existed;
    for (const XWindow window : m_clients.windows) {
        const auto read = m_clients.facts.constFind(window);
        if (read == m_clients.facts.cend())
            continue;
        const Facts& found = *read;
        const qint64 key = keyOf(found.window.processIdentifier, window);
        if (m_clients.existed.contains(window))
            existed.insert(key);
        auto existing = byKey.find(key);
        if (existing == byKey.end()) {
            byKey.insert(key, found);
            order << key;
        } else if (found.window.regular && !existing->window.regular) {
            // The identity comes from an ordinary window rather than a panel of the same process.
            *existing = found;
        }
    }
    QSet<qint64> known = existed;
    for (const auto& [key, application] : std::as_const(m_applications))
        known.insert(key);
    QList<std::pair<qint64, RunningApplication>> applications;
    QList<RunningApplication> launched;
    for (const qint64 key : order) {
        applications.append({key, resolve(byKey.value(key))});
        if (!known.contains(key))
            launched << applications.last().second;
    }
    // Up to date before anyone hears of it, in case a receiver spins the event loop.
    m_applications = std::move(applications);
    if (quietly)
        return;
    for (const RunningApplication& application : launched)
        emit applicationLaunched(application);
}

std::vector<XWindow> LinuxWorkspace::windowsOf(pid_t pid) const
{
    std::vector<XWindow> result;
    if (pid <= 0)
        return result;
    for (const XWindow window : m_clients.windows) {
        if (m_clients.facts.value(window).window.processIdentifier == pid)
            result.push_back(window);
    }
    return result;
}

std::optional<LinuxWorkspace::Facts> LinuxWorkspace::readFacts(const X11Display& display, XWindow window)
{
    const std::optional<WindowFacts> read = groupFacts(display, window);
    if (!read)
        return std::nullopt;
    return Facts {*read, ApplicationResolver::processFacts(read->processIdentifier)};
}

bool LinuxWorkspace::namesItself(const Facts& facts)
{
    return facts.window.processIdentifier > 0 || facts.window.windowClass || facts.window.gtkApplicationId;
}

std::optional<RunningApplication> LinuxWorkspace::named(const Facts& facts) const
{
    // A window that nothing names is no application the user could be told about.
    const RunningApplication application = resolve(facts);
    if (!application.bundleIdentifier && !application.localizedName)
        return std::nullopt;
    return application;
}

std::optional<RunningApplication> LinuxWorkspace::frontmostApplication() const
{
    // Followed through _NET_ACTIVE_WINDOW, and a window in front that names nothing through its
    // own properties, so that asking reads nothing.
    if (!m_ready) {
        m_toldNone = true;
        return std::nullopt;
    }
    return m_frontmost;
}

std::optional<QString> LinuxWorkspace::frontWindowTitle() const
{
    return m_frontTitle;
}

QList<RunningApplication> LinuxWorkspace::runningApplications() const
{
    QList<RunningApplication> result;
    for (const auto& [key, application] : m_applications)
        result << application;
    return result;
}

QList<InstalledApplication> LinuxWorkspace::installedApplications() const
{
    if (m_installed)
        return *m_installed;
    QList<InstalledApplication> result;
    for (const DesktopEntry& entry : m_entries.all()) {
        if (!entry.hidden)
            result << InstalledApplication {KnownApplications::identifier(entry.id), entry.name, entry.path};
    }
    m_installed = result;
    return result;
}

std::optional<InstalledApplication> LinuxWorkspace::defaultApplication(const QString& scheme) const
{
    for (const QString& id : m_defaults.applicationIds(QStringLiteral("x-scheme-handler/") + scheme)) {
        if (const std::optional<DesktopEntry> entry = m_entries.byId(id))
            return InstalledApplication {KnownApplications::identifier(entry->id), entry->name, entry->path};
    }
    return std::nullopt;
}

RunningApplication LinuxWorkspace::currentApplication() const
{
    if (m_current)
        return *m_current;
    // Qt names our windows' class after the application name with a capital first letter.
    QString name = QCoreApplication::applicationName();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    const RunningApplication current
        = m_resolver.resolve(WindowFacts {getpid(), std::nullopt, std::pair {name.toLower(), name}, true},
            m_ownProcess.value_or(ProcessFacts {}));
    // Kept once what it stands on is in: our own /proc entries, read on the worker, and the entries.
    if (m_ownProcess && m_entries.isLoaded())
        m_current = current;
    return current;
}

bool LinuxWorkspace::open(const QUrl& url)
{
    if (!url.isValid())
        return false;
    // Only installed entries are started from their Exec line: a .desktop file from anywhere else
    // (a download, a shelf item) is a document, and its command is never run.
    if (url.isLocalFile() && url.toLocalFile().endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) {
        if (!m_entries.isLoaded()) {
            m_entries.whenLoaded(this, [this, url] { open(url); });
            return true;
        }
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

LinuxWorkspace::FoundIcon LinuxWorkspace::findIconOf(IconTheme& theme, const QString& path, std::optional<QString> name)
{
    if (!name && path.endsWith(QLatin1String(".desktop"))) {
        if (const std::optional<DesktopFile> entry = DesktopFile::read(path))
            name = entry->value(QStringLiteral("Icon"));
    }
    if (name && !name->isEmpty()) {
        const QFileInfo named(*name);
        const QString file = named.isAbsolute() ? (named.isFile() ? *name : QString()) : theme.file(*name, iconPixels);
        return {file.isEmpty() ? QImage() : IconTheme::load(file, iconPixels), std::nullopt};
    }
    const QFileInfo info(path);
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    for (const QString& icon : {type.iconName(), type.genericIconName()}) {
        if (const QString file = theme.file(icon, iconPixels); !file.isEmpty())
            return {IconTheme::load(file, iconPixels), std::nullopt};
    }
    return {QImage(),
        info.isDir() ? QAbstractFileIconProvider::IconType::Folder : QAbstractFileIconProvider::IconType::File};
}

QIcon LinuxWorkspace::icon(const QString& path) const
{
    if (const auto known = m_icons.constFind(path); known != m_icons.cend())
        return *known;
    if (!m_iconsAsked.contains(path))
        findIcon(path);
    return QIcon();
}

void LinuxWorkspace::findIcon(const QString& path) const
{
    m_iconsAsked.insert(path);
    // An installed entry's icon name is known; any other file is read.
    std::optional<QString> name;
    if (path.endsWith(QLatin1String(".desktop"))) {
        if (const std::optional<DesktopEntry> installed = m_entries.byPath(path))
            name = installed->icon;
    }
    auto* self = const_cast<LinuxWorkspace*>(this);
    whenReady(
        QtConcurrent::run(&m_iconFinder,
            [theme = m_iconTheme, themeName = QIcon::themeName(), searchPaths = QIcon::themeSearchPaths(), path, name] {
                theme->name = themeName;
                theme->searchPaths = searchPaths;
                theme->pixmapFolders = QStandardPaths::locateAll(
                    QStandardPaths::GenericDataLocation, QStringLiteral("pixmaps"), QStandardPaths::LocateDirectory);
                return findIconOf(*theme, path, name);
            }),
        // Taken in from the event loop, never inside the view's question.
        self, [self, path, read = m_entriesRead](const FoundIcon& found) { self->iconFound(path, read, found); });
}

void LinuxWorkspace::iconFound(const QString& path, quint64 read, const FoundIcon& found)
{
    // Entries read meanwhile may name another icon: it is asked for again.
    if (read != m_entriesRead)
        return;
    m_iconsAsked.remove(path);
    m_icons.insert(path,
        !found.image.isNull() ? QIcon(QPixmap::fromImage(found.image))
            : found.kind      ? QAbstractFileIconProvider().icon(*found.kind)
                              : QIcon());
    // Announced once those asked together are all in, so that views render once.
    if (m_iconsAsked.isEmpty())
        emit iconsChanged();
}

bool LinuxWorkspace::bringToFront(const RunningApplication& application)
{
    for (const XWindow window : windowsOf(application.processIdentifier)) {
        if (m_clients.facts.value(window).window.regular) {
            m_reader.start([display = m_readerDisplay, window] { display->requestActivation(window); });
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
    m_reader.start([display = m_readerDisplay, windows] {
        for (const XWindow window : windows)
            display->requestClose(window);
    });
    return !windows.empty();
}

bool LinuxWorkspace::isFullscreen(const RunningApplication& application) const
{
    return m_frontmost && application.processIdentifier > 0
        && application.processIdentifier == m_frontmost->processIdentifier && m_frontFullscreen;
}

bool LinuxWorkspace::coversAScreen(
    const X11Display& display, const std::vector<XWindow>& windows, const QList<QSize>& screens)
{
    const XAtom fullscreen = display.atom("_NET_WM_STATE_FULLSCREEN");
    for (const XWindow window : windows) {
        const std::vector<unsigned long> states = display.items(window, "_NET_WM_STATE", XA_ATOM);
        if (std::find(states.begin(), states.end(), fullscreen) != states.end())
            return true;
        XWindowAttributes attributes {};
        if (XGetWindowAttributes(display.get(), window, &attributes)
            && screens.contains(QSize(attributes.width, attributes.height)))
            return true;
    }
    return false;
}

void LinuxWorkspace::propertyChanged(const QByteArray& property)
{
    // Before the workspace is ready, what changed is looked at once it is.
    if (!m_ready)
        m_heardEarly.insert(property);
    else if (property == activeWindowProperty)
        readFront();
    else
        readClients();
}

void LinuxWorkspace::readFront()
{
    if (m_frontReading.isRunning()) {
        m_frontChanged = true;
        return;
    }
    m_frontChanged = false;
    QList<QSize> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
    m_frontReading = QtConcurrent::run(&m_reader, [display = m_readerDisplay, known = m_clients.facts, screens] {
        FrontReading front;
        front.window = display->activeWindow();
        // A client that named nothing when the list was read may name itself by now.
        if (front.window) {
            const auto found = known.constFind(*front.window);
            if (found == known.cend() || !namesItself(*found))
                front.facts = readFacts(*display, *front.window);
            front.title = display->text(*front.window, "_NET_WM_NAME");
            if (!front.title)
                front.title = display->text(*front.window, "WM_NAME");
            const pid_t pid = front.facts ? front.facts->window.processIdentifier
                : found != known.cend()   ? found->window.processIdentifier
                                          : 0;
            std::vector<XWindow> windows;
            for (auto client = known.cbegin(); pid > 0 && client != known.cend(); ++client) {
                if (client->window.processIdentifier == pid && client->window.regular)
                    windows.push_back(client.key());
            }
            front.fullscreen = coversAScreen(*display, windows, screens);
        }
        return front;
    });
    whenReady(m_frontReading, this, [this](const FrontReading& reading) { frontRead(reading); });
}

void LinuxWorkspace::frontRead(const FrontReading& reading)
{
    // Out of date: the front changed while it was read.
    if (m_frontChanged)
        return readFront();
    std::optional<Facts> facts;
    std::optional<RunningApplication> front;
    if (reading.window) {
        if (reading.facts)
            facts = reading.facts;
        else if (const auto known = m_clients.facts.constFind(*reading.window); known != m_clients.facts.cend())
            facts = *known;
        if (const auto kept = m_applicationOf.constFind(*reading.window); kept != m_applicationOf.cend())
            front = *kept;
        else if (facts && (front = named(*facts)))
            m_applicationOf.insert(*reading.window, *front);
    }
    // The window in front is followed for its title, and for the name it may give itself only
    // after it came to the front; it is read again once it is followed, so that no change after
    // the reading is missed.
    const std::optional<XWindow> followed = facts ? reading.window : std::nullopt;
    if (m_rootWatcher->followed() != followed) {
        m_rootWatcher->followWindow(followed);
        if (followed)
            return readFront();
    }
    m_frontTitle = followed ? reading.title : std::nullopt;
    m_frontFacts = front ? facts : std::nullopt;
    m_frontFullscreen = front && reading.fullscreen;
    if (front == m_frontmost)
        return;
    m_frontmost = front;
    if (front)
        emit applicationActivated(*front);
    else
        emit activeApplicationCleared();
}

} // namespace platform
