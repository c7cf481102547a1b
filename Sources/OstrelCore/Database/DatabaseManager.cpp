#include "OstrelCore/Database/DatabaseManager.h"

#include "OstrelCore/Database/DatabaseError.h"
#include "OstrelCore/Database/DatabaseRepair.h"
#include "OstrelCore/Database/Migrations/OstrelMigrations.h"
#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Support/StorageLog.h"
#include "OstrelCore/Support/UserFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ostrel {

namespace {

const char* const storedPathTables[] = {"shelf_items", "clipboard_items"};
const char* const erasedTables[] = {"work_sessions", "app_usage", "app_intervals", "shelf_items", "clipboard_items",
    "scripts", "notifications", "users_settings"};

QString systemMessage()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The user's application data is private: the data folder is 0700.
void makePrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throw OstrelError::invalid(QStringLiteral("Could not create the folder %1: %2").arg(path, systemMessage()));
    if (!QFileInfo(path).isDir())
        throw OstrelError::invalid(QStringLiteral("Could not create the folder %1: a file is in the way").arg(path));
    if (::chmod(native.constData(), 0700) != 0)
        throw OstrelError::invalid(QStringLiteral("Could not protect the folder %1: %2").arg(path, systemMessage()));
}

// The database file is 0600; SQLite gives its journal files the same mode.
void makePrivateFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        const QString reason = systemMessage();
        // The file is there, so the failure was to open it, not to make it.
        if (errno != ENOENT && ::access(native.constData(), F_OK) == 0)
            throw OstrelError::invalid(QStringLiteral("Could not open the database %1: %2").arg(path, reason));
        throw OstrelError::invalid(QStringLiteral("Could not create the database %1: %2").arg(path, reason));
    }
    const int changed = ::fchmod(fd, 0600);
    ::close(fd);
    if (changed != 0)
        throw OstrelError::invalid(QStringLiteral("Could not protect the database %1: %2").arg(path, systemMessage()));
}

} // namespace

std::unique_ptr<DatabaseManager> DatabaseManager::openDefault()
{
    const QString dir = defaultDirectory();
    auto manager = open(QDir(dir).filePath(QString::fromLatin1(fileName)));
    const QString legacy = QFileInfo(dir).dir().filePath(QString::fromLatin1(legacyFolderName));
    // The database stays usable; the rewrite is tried again at the next start.
    runLoggingFailure(
        "Moving stored paths to the data folder", [&] { manager->rewriteStoredPaths(legacy + u'/', dir + u'/'); });
    return manager;
}

QString DatabaseManager::defaultDirectory()
{
    const QString base = UserFolders::applicationSupport();
    if (base.isEmpty() || !QDir().mkpath(base))
        throw OstrelError::invalid(QStringLiteral("Could not create the application data folder %1").arg(base));
    return dataDirectory(base);
}

QString DatabaseManager::dataDirectory(const QString& base)
{
    const QDir parent(base);
    const QString target = QDir::cleanPath(parent.filePath(QString::fromLatin1(folderName)));
    const QString legacy = QDir::cleanPath(parent.filePath(QString::fromLatin1(legacyFolderName)));
    if (!QFileInfo::exists(target) && QFileInfo::exists(legacy)) {
        if (::rename(QFile::encodeName(legacy).constData(), QFile::encodeName(target).constData()) != 0)
            throw OstrelError::invalid(
                QStringLiteral("Could not move %1 to %2: %3").arg(legacy, target, systemMessage()));
    }
    if (!QDir().mkpath(base))
        throw OstrelError::invalid(QStringLiteral("Could not create the folder %1").arg(base));
    makePrivateFolder(target);
    return target;
}

std::unique_ptr<DatabaseManager> DatabaseManager::open(const QString& path)
{
    makePrivateFile(path);
    std::optional<QString> damagedCopy;
    if (!DatabaseRepair::isIntact(path))
        damagedCopy = DatabaseRepair::keepAndRebuild(path, QDateTime::currentDateTimeUtc(), &createFresh);
    auto manager = std::make_unique<DatabaseManager>(ConnectionPool::open(path, configuration()), path);
    manager->m_damagedCopy = damagedCopy;
    return manager;
}

void DatabaseManager::createFresh(const QString& path)
{
    makePrivateFile(path);
    DatabaseManager(ConnectionPool::open(path, configuration()), path);
}

std::optional<QString> DatabaseManager::damagedCopy() const
{
    std::lock_guard lock(m_damageLock);
    return m_damagedCopy;
}

void DatabaseManager::setDamageHandler(std::function<void(const QString&)> handler)
{
    std::lock_guard lock(m_damageLock);
    m_damageHandler = std::move(handler);
}

void DatabaseManager::repairAfter(const DatabaseError& error) const
{
    if (!DatabaseRepair::isDamage(error) || !m_location)
        return;
    std::function<void(const QString&)> handler;
    QString kept;
    {
        std::lock_guard lock(m_damageLock);
        // Another caller may have set the file aside since this one failed.
        if (DatabaseRepair::isIntact(*m_location))
            return;
        try {
            m_writer->closeWhile([&] {
                kept = DatabaseRepair::keepAndRebuild(*m_location, QDateTime::currentDateTimeUtc(), &createFresh);
            });
        } catch (const std::exception& failure) {
            qCritical("Could not set the damaged database aside: %s", failure.what());
            return;
        }
        m_damagedCopy = kept;
        handler = m_damageHandler;
    }
    qCritical("The database was damaged; it is kept at %s and a fresh one is in use", qPrintable(kept));
    if (handler)
        handler(kept);
}

std::unique_ptr<DatabaseManager> DatabaseManager::inMemory()
{
    return std::make_unique<DatabaseManager>(ConnectionPool::inMemory(configuration()), std::nullopt);
}

DatabaseConfiguration DatabaseManager::configuration()
{
    DatabaseConfiguration configuration;
    configuration.foreignKeysEnabled = true;
    configuration.label = QString::fromLatin1(folderName);
    configuration.prepareSteps.push_back(
        [](Connection& c) { c.execute(QStringLiteral("PRAGMA synchronous = NORMAL")); });
    return configuration;
}

DatabaseManager::DatabaseManager(std::unique_ptr<ConnectionPool> writer, std::optional<QString> location)
    : m_writer(std::move(writer))
    , m_location(std::move(location))
{
    OstrelMigrations::migrator().migrate(*m_writer);
}

void DatabaseManager::rewriteStoredPaths(const QString& from, const QString& to) const
{
    // A literal prefix match: LIKE would read "_" and "%" in a folder name as wildcards, and
    // REPLACE would also rewrite the old text where it appears later in a path.
    write([&](Connection& c) {
        for (const char* table : storedPathTables) {
            c.execute(QStringLiteral("UPDATE %1 SET file_path = ? || substr(file_path, length(?) + 1) "
                                     "WHERE substr(file_path, 1, length(?)) = ?")
                          .arg(QLatin1String(table)),
                to, from, from, from);
        }
    });
}

void DatabaseManager::eraseAll() const
{
    write([](Connection& c) {
        for (const char* table : erasedTables)
            c.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    });
    m_writer->vacuum();
}

} // namespace ostrel
