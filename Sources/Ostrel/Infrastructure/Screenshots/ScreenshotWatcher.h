#pragma once

#include "Ostrel/Infrastructure/FileSystem/FolderWatcher.h"
#include "OstrelCore/Capture/ShelfKind.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class FolderEvents;
class FolderWatch;
class ScreenshotLocation;
class UserDefaults;
} // namespace platform

namespace ostrel {

// Notices new screenshots and screen recordings in the folders where the desktop's tools save
// them and reports each one once it has stopped growing, and reports whether the screenshot
// folder can be read. A folder that is missing, or deleted or moved away, is followed until it is
// made (again). Stores nothing; main thread only, and every look at the disk is made on a worker.
class ScreenshotWatcher {
public:
    using Screenshot = std::function<void(const QString& file, ShelfKind kind)>;
    // `missing` when the folder that cannot be read does not exist at all.
    using AccessChange = std::function<void(bool denied, const QString& folder, bool missing)>;

    // A file older than this when first seen was not just taken.
    static constexpr double maxAgeSeconds = 120;
    static constexpr int stabilityIntervalMs = 250;
    static constexpr int maxStabilityAttempts = 40;

    // Lists and watches nothing until refresh(); a change of the tools' folders refreshes.
    ScreenshotWatcher(platform::FolderEvents& events, platform::ScreenshotLocation& location,
        const platform::UserDefaults& defaults, Screenshot onScreenshot, AccessChange onAccessChange);
    ~ScreenshotWatcher();
    ScreenshotWatcher(const ScreenshotWatcher&) = delete;
    ScreenshotWatcher& operator=(const ScreenshotWatcher&) = delete;

    // Points the watcher at the screenshot folder and every tool's folder and lists them, on a
    // worker; the access callback follows once they are listed. Files already there are never
    // reported. Does nothing when the folders are those watched and `force` is off, unless the
    // screenshot folder could not be read last time: then it is tried again, so capture resumes
    // once access is back. A refresh asked while one runs is made once that one is in. `done`
    // runs once this refresh is in.
    void refresh(bool force, std::function<void()> done = {});

    // Where screenshots are saved, as the last refresh chose it; empty before the first is in.
    QString folder() const { return m_folder.value_or(QString()); }
    // The choice of that folder: the "location" of our screenshot settings, else the first existing
    // one of the desktop's screenshot folder, Pictures/Screenshots, Pictures and ~/Desktop (that
    // last one even when it is missing).
    // The same choice from its inputs.
    static QString chooseFolder(const std::optional<QString>& setting, const QString& desktopFolder,
        const QString& pictures, const QString& home, const std::function<bool(const QString&)>& isFolder);

private:
    struct Folder {
        // The names as of the last listing; empty while the folder is missing.
        QSet<QString> known;
        bool present = false;
    };

    // What a refresh found on the worker: the folders wanted, and the listings it made.
    struct Survey {
        QString main;
        QStringList wanted;
        bool unchanged = false;
        // Per folder listed: its names, none when it cannot be listed.
        std::map<QString, std::optional<QSet<QString>>> listings;
        bool mainExists = true;
        // Placed on the present folders, and for each missing one on the nearest folder above it
        // that exists.
        std::shared_ptr<platform::FolderWatch> watch;
    };
    // A file just taken, as a worker found it.
    struct Taken {
        ShelfKind kind;
        qint64 size = -1;
    };
    // One folder as a worker listed it: its names, none when it cannot be listed, and those of
    // them that were not known and are screenshots or recordings just taken.
    struct Listing {
        std::optional<QSet<QString>> names;
        QHash<QString, Taken> taken;
    };
    // What a worker found of the missing folders: those that came (back), and the watch placed
    // for what is there now.
    struct Reappeared {
        std::map<QString, Listing> came;
        std::shared_ptr<platform::FolderWatch> watch;
    };
    void surveyed(const Survey& survey, const std::vector<std::function<void()>>& waiting);
    void changed(const QList<platform::FolderEvent>& events);
    // Those folders for the folders given, each with whether it is present. Reads the disk.
    static QStringList watchedFor(const std::map<QString, bool>& folders);
    // Lists the missing folders again on a worker; those that came (back) are watched, and what
    // they hold is new.
    void lookForMissing();
    void reappeared(const Reappeared& found, quint64 surveys);
    // Lists the folder again on a worker and follows the files that are new in it.
    void scan(const QString& folder);
    void scanned(const QString& folder, const Listing& listing);
    void waitUntilStable(const QString& file, ShelfKind kind, qint64 previousSize, int attempts);
    static std::optional<QSet<QString>> listing(const QString& folder);
    // Lists `folder` and looks at each file not in `known` that is a screenshot or recording.
    static Listing look(const QString& folder, const QSet<QString>& known);

    platform::ScreenshotLocation& m_location;
    // The desktop's screenshot setting, opened once: read again at each refresh without the disk.
    std::unique_ptr<platform::UserDefaults> m_captureSettings;
    Screenshot m_onScreenshot;
    AccessChange m_onAccessChange;
    FolderWatcher m_watcher;
    std::optional<QString> m_folder;
    bool m_denied = false;
    QStringList m_wanted;
    std::map<QString, Folder> m_folders;
    bool m_surveying = false;
    // Refreshes asked while one ran, and whether one of them forced.
    bool m_surveyAgain = false;
    bool m_forceAgain = false;
    // Called once the next refresh to begin is in.
    std::vector<std::function<void()>> m_waiting;
    // Counts the surveys taken in: a look at missing folders begun before one is not kept.
    quint64 m_surveys = 0;
    // The context of scheduled steps and of the location's signal: none runs once the watcher is gone.
    QObject m_context;
};

} // namespace ostrel
