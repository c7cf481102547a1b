#pragma once

#include "Platform/Workspace.h"
#include "Platform/Linux/ApplicationResolver.h"
#include "Platform/Linux/DesktopEntries.h"
#include "Platform/Linux/X11Display.h"

#include <QDBusConnection>
#include <QHash>
#include <QSet>

namespace platform {

// The workspace on an EWMH window manager: the frontmost application is the owner of
// _NET_ACTIVE_WINDOW, the running ones are the owners of _NET_CLIENT_LIST, and changes of either
// property become the activation and launch signals. Files are revealed through the session bus's
// org.freedesktop.FileManager1.
class LinuxWorkspace final : public Workspace {
    Q_OBJECT
public:
    LinuxWorkspace(QDBusConnection sessionBus, QStringList applicationFolders = DesktopEntries::standardFolders(),
        const QByteArray& displayName = {}, QObject* parent = nullptr);
    ~LinuxWorkspace() override;

    std::optional<RunningApplication> frontmostApplication() const override;
    std::optional<QString> frontWindowTitle() const override;
    QList<RunningApplication> runningApplications() const override;
    QList<InstalledApplication> installedApplications() const override;
    RunningApplication currentApplication() const override;
    bool open(const QUrl& url) override;
    void revealInFileManager(const QString& path) override;
    QIcon icon(const QString& path) const override;
    bool bringToFront(const RunningApplication& application) override;
    bool terminate(const RunningApplication& application) override;
    bool forceTerminate(const RunningApplication& application) override;
    bool isFullscreen(const RunningApplication& application) const override;

    const DesktopEntries& desktopEntries() const { return m_entries; }

private:
    std::vector<XWindow> clientWindows() const;
    std::vector<XWindow> windowsOf(pid_t pid) const;
    // What the window says, completed from its group's leader or the window it belongs to; none
    // when the window is gone.
    std::optional<WindowFacts> facts(XWindow window) const;
    WindowFacts ownFacts(XWindow window) const;
    bool coversAScreen(XWindow window) const;
    // The running applications in the window manager's order (oldest window first), keyed by
    // process; windows that name no process stand for an application each.
    QList<std::pair<qint64, RunningApplication>> applications() const;
    void propertyChanged(unsigned long property);
    // Announces the application in front when it is another than the one last announced.
    void followFront();

    QDBusConnection m_sessionBus;
    DesktopEntries m_entries;
    ApplicationResolver m_resolver;
    X11Display m_display;
    std::optional<RunningApplication> m_frontmost;
    QSet<qint64> m_running;
    // What a window stands for does not change while it lives: the tick asks for the frontmost
    // application and its windows every few seconds, and each answer would otherwise cost a round
    // trip per property and reads under /proc. Both are forgotten when the client list changes; a
    // window that names nothing yet is not kept.
    mutable QHash<XWindow, RunningApplication> m_applicationOf;
    mutable QHash<XWindow, pid_t> m_processOf;
    mutable std::optional<RunningApplication> m_current;
    mutable QHash<QString, QIcon> m_icons;
};

} // namespace platform
