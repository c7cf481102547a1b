#pragma once

#include "Ostrel/Infrastructure/FileSystem/FolderWatcher.h"
#include "OstrelCore/Models/ShelfKind.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class FolderEvents;
class ScreenshotLocation;
class UserDefaults;
} // namespace platform

namespace ostrel {

// Notices new screenshots and screen recordings in the folder where the desktop saves them and
// reports each one once it has stopped growing, and reports whether that folder can be read.
// Stores nothing; main thread only.
class ScreenshotWatcher {
public:
    using Screenshot = std::function<void(const QString& file, ShelfKind kind)>;
    using AccessChange = std::function<void(bool denied, const QString& folder)>;

    // A file older than this when first seen was not just taken.
    static constexpr double maxAgeSeconds = 120;
    static constexpr int stabilityIntervalMs = 250;
    static constexpr int maxStabilityAttempts = 40;

    // Lists and watches nothing until refresh().
    ScreenshotWatcher(platform::FolderEvents& events, const platform::ScreenshotLocation& location,
        const platform::UserDefaults& defaults, Screenshot onScreenshot, AccessChange onAccessChange);
    ScreenshotWatcher(const ScreenshotWatcher&) = delete;
    ScreenshotWatcher& operator=(const ScreenshotWatcher&) = delete;

    // Points the watcher at the screenshot folder and lists it. Files already there are never
    // reported. Does nothing when the folder is the one watched and `force` is off, unless it
    // could not be read last time: then it is tried again, so capture resumes once access is back.
    void refresh(bool force);

    // Where screenshots are saved: the "location" of our screenshot settings, else the first
    // existing one of the desktop's screenshot folder, Pictures/Screenshots, Pictures and
    // ~/Desktop (that last one even when it is missing).
    QString systemFolder() const;
    // The same choice from its inputs.
    static QString chooseFolder(const std::optional<QString>& setting, const QString& desktopFolder,
        const QString& pictures, const QString& home, const std::function<bool(const QString&)>& isFolder);

private:
    void scan();
    void waitUntilStable(const QString& file, ShelfKind kind, qint64 previousSize, int attempts);
    static std::optional<QSet<QString>> listing(const QString& folder);

    const platform::ScreenshotLocation& m_location;
    const platform::UserDefaults& m_defaults;
    Screenshot m_onScreenshot;
    AccessChange m_onAccessChange;
    FolderWatcher m_watcher;
    std::optional<QString> m_folder;
    bool m_denied = false;
    QSet<QString> m_known;
    // The context of scheduled steps: none runs once the watcher is gone.
    QObject m_context;
};

} // namespace ostrel
