#include "Ostrel/Infrastructure/Screenshots/ScreenshotWatcher.h"

#include "OstrelCore/Capture/ScreenshotDetector.h"
#include "OstrelCore/Support/UserFolders.h"
#include "Platform/BackgroundPool.h"
#include "Platform/FolderEvents.h"
#include "Platform/ScreenshotLocation.h"
#include "Platform/UserDefaults.h"
#include "Platform/WhenReady.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

#include <dirent.h>

namespace ostrel {

namespace {

// When the file came to be: the earlier of its birth and its last change, so that an old
// picture moved into the folder does not count as just taken.
QDateTime createdAt(const QFileInfo& info)
{
    const QDateTime born = info.birthTime();
    const QDateTime modified = info.lastModified();
    if (born.isValid() && modified.isValid())
        return std::min(born, modified);
    return born.isValid() ? born : modified;
}

qint64 sizeOf(const QString& file)
{
    const QFileInfo info(file);
    return info.exists() ? info.size() : -1;
}

} // namespace

ScreenshotWatcher::ScreenshotWatcher(platform::FolderEvents& events, platform::ScreenshotLocation& location,
    const platform::UserDefaults& defaults, Screenshot onScreenshot, AccessChange onAccessChange)
    : m_location(location)
    , m_captureSettings(defaults.suite(QStringLiteral("com.apple.screencapture")))
    , m_onScreenshot(std::move(onScreenshot))
    , m_onAccessChange(std::move(onAccessChange))
    , m_watcher(events, [this](const QList<platform::FolderEvent>& changes) { changed(changes); })
{
    QObject::connect(&m_location, &platform::ScreenshotLocation::changed, &m_context, [this] {
        if (m_folder)
            refresh(false);
    });
}

ScreenshotWatcher::~ScreenshotWatcher() = default;

void ScreenshotWatcher::refresh(bool force, std::function<void()> done)
{
    if (done)
        m_waiting.push_back(std::move(done));
    if (std::exchange(m_surveying, true)) {
        m_surveyAgain = true;
        m_forceAgain = m_forceAgain || force;
        return;
    }
    // What the main thread keeps is read here; which folders exist and what they hold, on a worker.
    std::optional<QString> setting;
    if (m_captureSettings) {
        if (const auto value = m_captureSettings->value(QStringLiteral("location")))
            setting = value->toString();
    }
    std::map<QString, bool> kept;
    for (const auto& [path, folder] : m_folders)
        kept.emplace(path, folder.present);
    platform::whenReady(
        QtConcurrent::run(platform::backgroundPool(),
            [setting, desktop = m_location.folder(), tools = m_location.folders(), force, denied = m_denied,
                previous = m_folder, previousWanted = m_wanted, kept, placer = m_watcher.placer()] {
                Survey survey;
                survey.main = QDir::cleanPath(chooseFolder(setting, desktop, UserFolders::pictures(),
                    UserFolders::home(), [](const QString& path) { return QFileInfo(path).isDir(); }));
                survey.wanted = {survey.main};
                for (const QString& folder : tools) {
                    const QString clean = QDir::cleanPath(folder);
                    if (!folder.isEmpty() && !survey.wanted.contains(clean))
                        survey.wanted.append(clean);
                }
                const bool listMain = force || denied || previous != survey.main;
                if (!listMain && survey.wanted == previousWanted) {
                    survey.unchanged = true;
                    return survey;
                }
                std::map<QString, bool> present;
                for (const QString& path : survey.wanted) {
                    const auto known = kept.find(path);
                    if (known != kept.end() && !force && !(path == survey.main && listMain)) {
                        present.insert(*known);
                        continue;
                    }
                    const std::optional<QSet<QString>> names = listing(path);
                    survey.listings.emplace(path, names);
                    present.emplace(path, names.has_value());
                    if (path == survey.main && !names)
                        survey.mainExists = QFileInfo::exists(path);
                }
                survey.watch = placer.place(watchedFor(present));
                return survey;
            }),
        &m_context, [this, waiting = std::exchange(m_waiting, {})](const Survey& survey) {
            // Taken in from the event loop, never inside the caller's refresh.
            QMetaObject::invokeMethod(
                &m_context, [this, survey, waiting] { surveyed(survey, waiting); }, Qt::QueuedConnection);
        });
}

void ScreenshotWatcher::surveyed(const Survey& survey, const std::vector<std::function<void()>>& waiting)
{
    m_surveying = false;
    if (!survey.unchanged) {
        ++m_surveys;
        m_folder = survey.main;
        m_wanted = survey.wanted;
        std::map<QString, Folder> folders;
        for (const QString& path : survey.wanted) {
            const auto kept = m_folders.find(path);
            const auto listed = survey.listings.find(path);
            if (listed == survey.listings.end()) {
                if (kept != m_folders.end())
                    folders.insert(*kept);
                continue;
            }
            const std::optional<QSet<QString>>& names = listed->second;
            if (path == survey.main) {
                m_denied = !names;
                m_onAccessChange(m_denied, survey.main, m_denied && !survey.mainExists);
            }
            Folder& folder = folders[path];
            folder.present = names.has_value();
            // What a folder that cannot be listed held stays known, and so does what was seen while
            // the listing was on its way.
            folder.known = kept != m_folders.end() ? kept->second.known : QSet<QString>();
            if (names)
                folder.known += *names;
        }
        m_folders = std::move(folders);
        m_watcher.adopt(survey.watch);
    }
    for (const std::function<void()>& next : waiting)
        next();
    if (std::exchange(m_surveyAgain, false))
        refresh(std::exchange(m_forceAgain, false));
}

QString ScreenshotWatcher::chooseFolder(const std::optional<QString>& setting, const QString& desktopFolder,
    const QString& pictures, const QString& home, const std::function<bool(const QString&)>& isFolder)
{
    if (setting && !setting->isEmpty()) {
        if (*setting == QLatin1String("~") || setting->startsWith(QLatin1String("~/")))
            return home + setting->mid(1);
        return *setting;
    }
    const QString candidates[] = {desktopFolder, QDir(pictures).filePath(QStringLiteral("Screenshots")), pictures};
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty() && isFolder(candidate))
            return candidate;
    }
    return QDir(home).filePath(QStringLiteral("Desktop"));
}

std::optional<QSet<QString>> ScreenshotWatcher::listing(const QString& folder)
{
    // QDir lists an unreadable folder as empty; only the system call tells the two apart.
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return std::nullopt;
    QSet<QString> names;
    while (const dirent* entry = readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names.insert(name);
    }
    closedir(dir);
    return names;
}

ScreenshotWatcher::Listing ScreenshotWatcher::look(const QString& folder, const QSet<QString>& known)
{
    Listing found {listing(folder), {}};
    if (!found.names)
        return found;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QString& name : *found.names) {
        const std::optional<ShelfKind> kind = ScreenshotDetector::kind(name);
        if (!kind || known.contains(name))
            continue;
        const QString file = QDir(folder).filePath(name);
        const QFileInfo info(file);
        const QDateTime created = createdAt(info);
        if ((created.isValid() ? created : now).msecsTo(now) < maxAgeSeconds * 1000)
            found.taken.insert(name, Taken {*kind, sizeOf(file)});
    }
    return found;
}

void ScreenshotWatcher::changed(const QList<platform::FolderEvent>& events)
{
    bool lookAgain = false;
    QSet<QString> touched;
    for (const platform::FolderEvent& event : events) {
        const auto folder = m_folders.find(event.path);
        if (event.kind == platform::FolderEvent::Kind::FolderGone) {
            // Gone with all it held; followed until it is made again.
            if (folder != m_folders.end())
                folder->second = Folder {};
            lookAgain = true;
            continue;
        }
        const QString parent = QFileInfo(event.path).path();
        const auto inside = m_folders.find(parent);
        // Only names the kind rule accepts are worth a listing.
        if (inside != m_folders.end() && inside->second.present
            && ScreenshotDetector::kind(QFileInfo(event.path).fileName()))
            touched.insert(parent);
        // A step on the way to a missing folder.
        for (const auto& [path, followed] : m_folders) {
            if (!followed.present && (path == event.path || path.startsWith(event.path + u'/')))
                lookAgain = true;
        }
    }
    for (const QString& folder : touched)
        scan(folder);
    if (lookAgain)
        lookForMissing();
}

QStringList ScreenshotWatcher::watchedFor(const std::map<QString, bool>& folders)
{
    QStringList watched;
    for (const auto& [path, present] : folders) {
        QString nearest = path;
        while (!present && !QFileInfo(nearest).isDir()) {
            const QString above = QFileInfo(nearest).path();
            if (above == nearest)
                break;
            nearest = above;
        }
        if (!watched.contains(nearest))
            watched.append(nearest);
    }
    return watched;
}

void ScreenshotWatcher::lookForMissing()
{
    std::map<QString, bool> present;
    for (const auto& [path, folder] : m_folders)
        present.emplace(path, folder.present);
    platform::whenReady(QtConcurrent::run(platform::backgroundPool(),
                            [present, placer = m_watcher.placer()]() mutable {
                                Reappeared found;
                                for (auto& [path, there] : present) {
                                    if (there)
                                        continue;
                                    // Everything in a folder that came is new to us; its own age and stability still
                                    // decide.
                                    Listing listed = look(path, {});
                                    if (listed.names) {
                                        there = true;
                                        found.came.emplace(path, std::move(listed));
                                    }
                                }
                                found.watch = placer.place(watchedFor(present));
                                return found;
                            }),
        &m_context, [this, surveys = m_surveys](const Reappeared& found) { reappeared(found, surveys); });
}

void ScreenshotWatcher::reappeared(const Reappeared& found, quint64 surveys)
{
    // A survey taken in meanwhile listed and watched every folder itself.
    if (surveys != m_surveys)
        return;
    for (const auto& [path, listed] : found.came) {
        Folder& folder = m_folders[path];
        folder.present = true;
        if (path == m_folder && std::exchange(m_denied, false))
            m_onAccessChange(false, path, false);
    }
    m_watcher.adopt(found.watch);
    for (const auto& [path, listed] : found.came)
        scanned(path, listed);
}

void ScreenshotWatcher::scan(const QString& path)
{
    const auto folder = m_folders.find(path);
    if (folder == m_folders.end())
        return;
    platform::whenReady(
        QtConcurrent::run(platform::backgroundPool(), &ScreenshotWatcher::look, path, folder->second.known), &m_context,
        [this, path](const Listing& listed) { scanned(path, listed); });
}

void ScreenshotWatcher::scanned(const QString& path, const Listing& listed)
{
    const auto folder = m_folders.find(path);
    if (folder == m_folders.end() || !folder->second.present || !listed.names)
        return;
    // Another listing may have been taken in since this one began: only what neither knew is new.
    const QSet<QString> added = *listed.names - folder->second.known;
    folder->second.known = *listed.names;
    for (const QString& name : added) {
        const auto taken = listed.taken.constFind(name);
        if (taken == listed.taken.cend())
            continue;
        QTimer::singleShot(stabilityIntervalMs, &m_context, [this, file = QDir(path).filePath(name), taken = *taken] {
            waitUntilStable(file, taken.kind, taken.size, 0);
        });
    }
}

void ScreenshotWatcher::waitUntilStable(const QString& file, ShelfKind kind, qint64 previousSize, int attempts)
{
    platform::whenReady(QtConcurrent::run(platform::backgroundPool(), &sizeOf, file), &m_context,
        [this, file, kind, previousSize, attempts](qint64 size) {
            if (size > 0 && size == previousSize) {
                m_onScreenshot(file, kind);
                return;
            }
            if (attempts >= maxStabilityAttempts)
                return;
            QTimer::singleShot(stabilityIntervalMs, &m_context,
                [this, file, kind, size, attempts] { waitUntilStable(file, kind, size, attempts + 1); });
        });
}

} // namespace ostrel
