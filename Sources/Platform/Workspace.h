#pragma once

#include "Observation/Observable.h"
#include "Platform/RunningApplication.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QUrl>

#include <optional>

namespace platform {

// The running and installed applications and the desktop's file manager and opener.
// Signals are delivered on the main thread.
class Workspace : public QObject {
    Q_OBJECT
public:
    explicit Workspace(QObject* parent = nullptr);

    // The application of the focused window; none when no window has the focus or the focused one
    // names no application.
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;
    // The title of the frontmost window; none without one or when it has no title.
    virtual std::optional<QString> frontWindowTitle() const = 0;
    virtual QList<RunningApplication> runningApplications() const = 0;
    virtual QList<InstalledApplication> installedApplications() const = 0;
    // Whether the installed applications have been read; until then none is known, and
    // `installedApplicationsChanged` announces their arrival.
    virtual bool installedApplicationsKnown() const { return true; }
    // This program as the workspace names it, so callers can tell their own windows apart.
    virtual RunningApplication currentApplication() const = 0;
    // The installed application the desktop opens addresses of `scheme` ("mailto") with; none when
    // the desktop names none that is installed.
    virtual std::optional<InstalledApplication> defaultApplication(const QString& scheme) const = 0;

    // Opens a web address with its handler or a file with its default application; an installed
    // application's bundle path starts that application.
    virtual bool open(const QUrl& url) = 0;
    // Shows the file selected in a file-manager window.
    virtual void revealInFileManager(const QString& path) = 0;
    // The icon of an application (its bundle path) or of any file; null when there is none, and
    // while it is being found: `iconsChanged` says when found icons arrive.
    virtual QIcon icon(const QString& path) const = 0;
    // Whether the icon of `path` is being found.
    virtual bool isIconPending(const QString& /*path*/) const { return false; }
    // Counts the announcements after which icon() may answer otherwise (installed applications
    // changed, found icons arrived): whoever read it asks again.
    const viewkit::Observable<quint64>& iconRevision() const { return m_iconRevision; }

    // Asks the window manager to raise and focus the application's window, as a task bar would.
    // False when it has no window.
    virtual bool bringToFront(const RunningApplication& application) = 0;
    // Asks every window of the application to close, as its close button would.
    virtual bool terminate(const RunningApplication& application) = 0;

    // Whether one of the application's windows covers a whole screen.
    virtual bool isFullscreen(const RunningApplication& application) const = 0;

signals:
    void applicationActivated(const platform::RunningApplication& application);
    // No application is in front any more (see frontmostApplication()).
    void activeApplicationCleared();
    void applicationLaunched(const platform::RunningApplication& application);
    // The installed applications were read, or changed: what was answered from them (installed and
    // default applications, their icons) may be answered otherwise now.
    void installedApplicationsChanged();
    // Icons that were being found have arrived.
    void iconsChanged();

private:
    viewkit::Observable<quint64> m_iconRevision;
};

} // namespace platform
