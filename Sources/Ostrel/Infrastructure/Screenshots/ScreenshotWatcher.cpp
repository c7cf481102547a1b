#include "Ostrel/Infrastructure/Screenshots/ScreenshotWatcher.h"

#include "OstrelCore/Services/ScreenshotDetector.h"
#include "OstrelCore/Support/UserFolders.h"
#include "Platform/ScreenshotLocation.h"
#include "Platform/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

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

ScreenshotWatcher::ScreenshotWatcher(platform::FolderEvents& events, const platform::ScreenshotLocation& location,
    const platform::UserDefaults& defaults, Screenshot onScreenshot, AccessChange onAccessChange)
    : m_location(location)
    , m_defaults(defaults)
    , m_onScreenshot(std::move(onScreenshot))
    , m_onAccessChange(std::move(onAccessChange))
    // The events only say that something moved; the listing says what.
    , m_watcher(events, [this](const QStringList&) { scan(); })
{
}

void ScreenshotWatcher::refresh(bool force)
{
    const QString folder = QDir::cleanPath(systemFolder());
    if (!force && !m_denied && m_folder == folder)
        return;
    m_folder = folder;
    m_watcher.stop();
    const std::optional<QSet<QString>> names = listing(folder);
    m_denied = !names;
    m_onAccessChange(m_denied, folder);
    if (!names)
        return;
    m_known = *names;
    m_watcher.watch({folder});
}

QString ScreenshotWatcher::systemFolder() const
{
    std::optional<QString> setting;
    if (const auto suite = m_defaults.suite(QStringLiteral("com.apple.screencapture"))) {
        if (const auto value = suite->value(QStringLiteral("location")))
            setting = value->toString();
    }
    return chooseFolder(setting, m_location.folder(), UserFolders::pictures(), UserFolders::home(),
        [](const QString& path) { return QFileInfo(path).isDir(); });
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

void ScreenshotWatcher::scan()
{
    if (!m_folder)
        return;
    const std::optional<QSet<QString>> names = listing(*m_folder);
    if (!names)
        return;
    const QSet<QString> added = *names - m_known;
    m_known = *names;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QString& name : added) {
        const std::optional<ShelfKind> kind = ScreenshotDetector::kind(name);
        if (!kind)
            continue;
        const QString file = QDir(*m_folder).filePath(name);
        const QFileInfo info(file);
        const QDateTime created = createdAt(info);
        if ((created.isValid() ? created : now).msecsTo(now) >= maxAgeSeconds * 1000)
            continue;
        const qint64 size = sizeOf(file);
        QTimer::singleShot(stabilityIntervalMs, &m_context,
            [this, file, kind = *kind, size] { waitUntilStable(file, kind, size, 0); });
    }
}

void ScreenshotWatcher::waitUntilStable(const QString& file, ShelfKind kind, qint64 previousSize, int attempts)
{
    const qint64 size = sizeOf(file);
    if (size > 0 && size == previousSize) {
        m_onScreenshot(file, kind);
        return;
    }
    if (attempts >= maxStabilityAttempts)
        return;
    QTimer::singleShot(stabilityIntervalMs, &m_context,
        [this, file, kind, size, attempts] { waitUntilStable(file, kind, size, attempts + 1); });
}

} // namespace ostrel
