#pragma once

#include "Platform/Workspace.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <unistd.h>

namespace platform {

// A workspace in memory, scripted by the test. Like the real one it announces an activation only
// when the frontmost application changes, and never force-quits this process.
class FakeWorkspace final : public Workspace {
    Q_OBJECT
public:
    using Workspace::Workspace;

    std::optional<RunningApplication> frontmostApplication() const override { return m_frontmost; }
    std::optional<QString> frontWindowTitle() const override { return windowTitle; }
    QList<RunningApplication> runningApplications() const override { return m_running; }
    QList<InstalledApplication> installedApplications() const override { return installed; }
    RunningApplication currentApplication() const override { return current; }
    std::optional<InstalledApplication> defaultApplication(const QString& scheme) const override
    {
        return defaultApplications.contains(scheme) ? std::optional(defaultApplications.value(scheme)) : std::nullopt;
    }
    bool open(const QUrl& url) override;
    void revealInFileManager(const QString& path) override { revealed << path; }
    QIcon icon(const QString& path) const override;
    // Activates a running application at once, as a quick window manager would.
    bool bringToFront(const RunningApplication& application) override;
    bool terminate(const RunningApplication& application) override;
    bool isFullscreen(const RunningApplication& application) const override;

    // Script: a new process appears, comes to the front, or ends; no window is in front.
    void launch(const RunningApplication& application);
    void activate(const RunningApplication& application);
    void deactivate();
    void processEnded(pid_t processIdentifier);

    QList<InstalledApplication> installed;
    // By address scheme.
    QHash<QString, InstalledApplication> defaultApplications;
    std::optional<QString> windowTitle;
    RunningApplication current {getpid(), QStringLiteral("tavrin"), QStringLiteral("Tavrin"), std::nullopt, true};
    QList<QUrl> opened;
    // Off: no handler answers, as on a desktop without a browser or mail program.
    bool opensAddresses = true;
    QStringList revealed;
    QList<pid_t> terminateRequests;
    // Processes that close when asked politely (the others keep running, as behind a dialog).
    QSet<pid_t> quitsWhenAsked;
    QSet<pid_t> fullscreen;
    QHash<QString, QIcon> icons;

private:
    std::optional<RunningApplication> m_frontmost;
    QList<RunningApplication> m_running;
};

} // namespace platform
