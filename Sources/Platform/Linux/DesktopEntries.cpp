#include "Platform/Linux/DesktopEntries.h"

#include "Platform/BackgroundPool.h"
#include "Platform/Linux/DesktopFile.h"
#include "Platform/Linux/InotifyFolderEvents.h"
#include "Platform/WhenReady.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace platform {

namespace {

const QString suffix = QStringLiteral(".desktop");

QString idOf(QString relative)
{
    relative.chop(suffix.size());
    return relative.replace(QLatin1Char('/'), QLatin1Char('-'));
}

std::optional<DesktopEntry> readEntry(const QString& path, const QString& relative)
{
    const std::optional<DesktopFile> file = DesktopFile::read(path);
    if (!file || file->value(QStringLiteral("Type")) != QLatin1String("Application"))
        return std::nullopt;
    const QString id = idOf(relative);
    return DesktopEntry {id, path, file->localized(QStringLiteral("Name")).value_or(id),
        file->value(QStringLiteral("Icon")).value_or(QString()),
        file->value(QStringLiteral("StartupWMClass")).value_or(QString()),
        file->boolean(QStringLiteral("NoDisplay")) || file->boolean(QStringLiteral("Hidden"))};
}

// Reads what is now at `relative` in `folder`: every entry below it when it is a folder, the
// entry itself when it is one, nothing when it is gone or something else.
DesktopEntries::Part readPart(int index, const QString& folder, const QString& relative)
{
    DesktopEntries::Part part {index, relative, {}, {}};
    const QString path = relative.isEmpty() ? folder : folder + QLatin1Char('/') + relative;
    const QFileInfo info(path);
    if (info.isDir()) {
        const QDir root(folder);
        part.directories << path;
        QDirIterator walk(path, {QLatin1Char('*') + suffix}, QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString found = walk.next();
            const QFileInfo entry = walk.fileInfo();
            if (entry.isDir()) {
                if (!entry.isSymLink())
                    part.directories << found;
                continue;
            }
            const QString name = root.relativeFilePath(found);
            part.files.insert(name, readEntry(found, name));
        }
    } else if (info.isFile() && relative.endsWith(suffix, Qt::CaseInsensitive)) {
        part.files.insert(relative, readEntry(path, relative));
    }
    return part;
}

// The folders as inotify names them, so that its paths can be matched.
QStringList cleaned(QStringList folders)
{
    for (QString& folder : folders)
        folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return folders;
}

bool isUnder(const QString& key, const QString& relative)
{
    return relative.isEmpty() || key == relative || key.startsWith(relative + QLatin1Char('/'));
}

} // namespace

// The merged entries with a table for each way they are looked up; each table keeps the first
// entry that has its key.
struct DesktopEntries::Index {
    QList<DesktopEntry> entries;
    QHash<QString, qsizetype> byId;
    QHash<QString, qsizetype> byPath;
    QHash<QString, qsizetype> byFoldedId;
    QHash<QString, qsizetype> byFoldedClass;
    QHash<QString, qsizetype> byFoldedName;

    void add(const DesktopEntry& entry)
    {
        const qsizetype at = entries.size();
        entries << entry;
        byId.insert(entry.id, at);
        byPath.insert(QFileInfo(entry.path).absoluteFilePath(), at);
        for (auto [table, key] :
            {std::pair {&byFoldedId, entry.id}, {&byFoldedClass, entry.startupWMClass}, {&byFoldedName, entry.name}}) {
            if (!key.isEmpty() && !table->contains(key.toCaseFolded()))
                table->insert(key.toCaseFolded(), at);
        }
    }

    std::optional<DesktopEntry> at(const QHash<QString, qsizetype>& table, const QString& key) const
    {
        const auto found = table.constFind(key);
        if (found == table.cend())
            return std::nullopt;
        return entries.at(*found);
    }
};

// What one reading leaves: the files and folders as they are now, their index, and the watches
// placed meanwhile (none when the folders to watch stayed the same).
struct DesktopEntries::Reading {
    Files files;
    QList<QSet<QString>> directories;
    std::shared_ptr<const Index> index;
    QList<std::shared_ptr<FolderWatch>> watches;
    QStringList watched;
};

namespace {

// Each folder with its sub-folders, and the parent of a folder that is missing, so that its making
// is seen.
QStringList foldersToWatch(const QStringList& folders, const QList<QSet<QString>>& directories)
{
    QStringList watched;
    for (int index = 0; index < folders.size(); ++index) {
        if (directories.at(index).isEmpty())
            watched << QFileInfo(folders.at(index)).absolutePath();
        else
            watched << directories.at(index).values();
    }
    watched.sort();
    watched.removeDuplicates();
    return watched;
}

} // namespace

DesktopEntries::DesktopEntries(QStringList applicationFolders, QObject* parent)
    : QObject(parent)
    , m_folders(cleaned(std::move(applicationFolders)))
    , m_files(m_folders.size())
    , m_directories(m_folders.size())
    , m_index(std::make_shared<Index>())
{
    for (int index = 0; index < m_folders.size(); ++index)
        m_pending.insert({index, QString()});
    readPending();
}

DesktopEntries::~DesktopEntries() = default;

QStringList DesktopEntries::standardFolders()
{
    // Named, not looked for: a folder that is missing is watched for until it is made.
    QStringList folders;
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/applications");
    return folders;
}

DesktopEntries::Reading DesktopEntries::read(const QStringList& folders, Files files, QList<QSet<QString>> directories,
    const QStringList& watched, const QList<std::pair<int, QString>>& places, const FolderEvents::Handler& onEvents)
{
    Reading reading;
    // Listen first, then read: a change in between is then read again rather than lost. The new
    // watch starts before the old one ends, so nothing between them is missed.
    reading.watched = watched;
    const auto watch = [&](const QStringList& wanted) {
        if (wanted == reading.watched)
            return;
        reading.watches << std::shared_ptr<FolderWatch>(InotifyFolderEvents().watch(wanted, onEvents));
        reading.watched = wanted;
    };
    watch(foldersToWatch(folders, directories));
    for (const auto& [folder, relative] : places) {
        const Part part = readPart(folder, folders.at(folder), relative);
        files[folder].removeIf([&](const auto& file) { return isUnder(file.key(), part.relative); });
        files[folder].insert(part.files);
        const QString root = folders.at(folder);
        const QString place = part.relative.isEmpty() ? root : root + QLatin1Char('/') + part.relative;
        directories[folder].removeIf([&](const QString& directory) {
            return directory == place || directory.startsWith(place + QLatin1Char('/'));
        });
        for (const QString& directory : part.directories)
            directories[folder].insert(directory);
    }
    watch(foldersToWatch(folders, directories));

    auto index = std::make_shared<Index>();
    QSet<QString> seen;
    for (const QMap<QString, std::optional<DesktopEntry>>& folder : std::as_const(files)) {
        for (auto file = folder.cbegin(); file != folder.cend(); ++file) {
            const QString id = idOf(file.key());
            if (seen.contains(id))
                continue;
            seen.insert(id);
            if (*file)
                index->add(**file);
        }
    }
    reading.index = std::move(index);
    reading.files = std::move(files);
    reading.directories = std::move(directories);
    return reading;
}

void DesktopEntries::folderChanged(const QString& path)
{
    for (int index = 0; index < m_folders.size(); ++index) {
        const QString& folder = m_folders.at(index);
        if (path == folder)
            m_pending.insert({index, QString()});
        else if (path.startsWith(folder + QLatin1Char('/')))
            m_pending.insert({index, path.mid(folder.size() + 1)});
    }
}

void DesktopEntries::readPending()
{
    // The first reading runs even with no folders, so that their absence is announced too.
    if (m_reading || (m_pending.isEmpty() && m_read))
        return;
    QList<std::pair<int, QString>> places(m_pending.cbegin(), m_pending.cend());
    m_pending.clear();
    m_reading = true;
    auto onEvents = [self = QPointer(this)](const QList<FolderEvent>& events) {
        if (!self)
            return;
        for (const FolderEvent& event : events)
            self->folderChanged(event.path);
        self->readPending();
    };
    whenReady(QtConcurrent::run(backgroundPool(), &DesktopEntries::read, m_folders, m_files, m_directories, m_watched,
                  places, onEvents),
        this, [this](const Reading& reading) {
            m_reading = false;
            m_read = true;
            m_files = reading.files;
            m_directories = reading.directories;
            m_index = reading.index;
            if (!reading.watches.isEmpty()) {
                m_watches = reading.watches;
                m_watched = reading.watched;
            }
            emit changed();
            readPending();
        });
}

void DesktopEntries::whenLoaded(const QObject* context, std::function<void()> then) const
{
    if (m_read)
        return then();
    connect(this, &DesktopEntries::changed, context, std::move(then), Qt::SingleShotConnection);
}

QList<DesktopEntry> DesktopEntries::all() const
{
    return m_index->entries;
}

std::optional<DesktopEntry> DesktopEntries::byId(const QString& id) const
{
    return m_index->at(m_index->byId, id);
}

std::optional<DesktopEntry> DesktopEntries::byPath(const QString& path) const
{
    return m_index->at(m_index->byPath, QFileInfo(path).absoluteFilePath());
}

std::optional<DesktopEntry> DesktopEntries::byWindowClass(const QString& windowClass) const
{
    if (windowClass.isEmpty())
        return std::nullopt;
    const QString folded = windowClass.toCaseFolded();
    if (auto found = m_index->at(m_index->byFoldedClass, folded))
        return found;
    return m_index->at(m_index->byFoldedId, folded);
}

std::optional<DesktopEntry> DesktopEntries::lookup(const QString& name) const
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    if (auto found = byId(wanted))
        return found;
    if (auto found = byWindowClass(wanted))
        return found;
    return m_index->at(m_index->byFoldedName, wanted.toCaseFolded());
}

} // namespace platform
