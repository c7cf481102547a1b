#include "OstrelCore/Database/ConnectionPool.h"

#include "OstrelCore/Database/DatabaseError.h"
#include "OstrelCore/Database/Transaction.h"
#include "OstrelCore/Database/WalCheckpointer.h"

#include <QScopeGuard>

#include <sqlite3.h>

namespace ostrel {

// A reader connection borrowed from the pool for one read, handed back however the read ends.
class ConnectionPool::ReaderLease {
public:
    explicit ReaderLease(ConnectionPool& pool)
        : m_pool(pool)
    {
        std::unique_lock lock(pool.m_readersLock);
        pool.m_readerReturned.wait(lock, [&] {
            return !pool.m_idleReaders.empty() || pool.m_readerCount < pool.m_configuration.maximumReaderCount;
        });
        if (!pool.m_idleReaders.empty()) {
            m_connection = std::move(pool.m_idleReaders.back());
            pool.m_idleReaders.pop_back();
            return;
        }
        const int number = ++pool.m_readerCount;
        lock.unlock();
        try {
            m_connection = pool.openConnection(Connection::Mode::ReadWrite, QStringLiteral("reader.%1").arg(number));
            m_connection->execute(QStringLiteral("PRAGMA query_only = 1"));
        } catch (...) {
            lock.lock();
            --pool.m_readerCount;
            pool.m_readerReturned.notify_one();
            throw;
        }
    }
    ~ReaderLease()
    {
        {
            std::lock_guard lock(m_pool.m_readersLock);
            m_pool.m_idleReaders.push_back(std::move(m_connection));
        }
        m_pool.m_readerReturned.notify_one();
    }
    ReaderLease(const ReaderLease&) = delete;
    ReaderLease& operator=(const ReaderLease&) = delete;

    Connection& connection() { return *m_connection; }

private:
    ConnectionPool& m_pool;
    std::unique_ptr<Connection> m_connection;
};

ConnectionPool::ConnectionPool(QString path, DatabaseConfiguration configuration)
    : m_path(std::move(path))
    , m_configuration(std::move(configuration))
{
}

ConnectionPool::~ConnectionPool() = default;

std::unique_ptr<ConnectionPool> ConnectionPool::open(const QString& path, DatabaseConfiguration configuration)
{
    if (path.isEmpty())
        throw DatabaseError(SQLITE_CANTOPEN, QStringLiteral("No database path given"));
    std::unique_ptr<ConnectionPool> pool(new ConnectionPool(path, std::move(configuration)));
    ConnectionPool* const opened = pool.get();
    pool->m_checkpointer = std::make_unique<WalCheckpointer>(
        [opened] { return opened->openConnection(Connection::Mode::ReadWrite, QStringLiteral("checkpoints")); },
        pool->m_writerLock, pool->m_configuration.checkpointPages);
    pool->openWriter();
    return pool;
}

void ConnectionPool::openWriter()
{
    m_writer = openConnection(Connection::Mode::ReadWriteCreate, QStringLiteral("writer"));
    // Reading the journal mode back also proves the file is a database.
    Statement journal = m_writer->prepare(QStringLiteral("PRAGMA journal_mode = WAL"));
    if (!journal.step() || journal.row().text(QStringLiteral("journal_mode")).compare(u"wal", Qt::CaseInsensitive) != 0)
        throw DatabaseError(SQLITE_ERROR, QStringLiteral("Write-ahead logging is unavailable for %1").arg(m_path));
    m_checkpointer->watch(*m_writer);
}

std::unique_ptr<ConnectionPool> ConnectionPool::inMemory(DatabaseConfiguration configuration)
{
    std::unique_ptr<ConnectionPool> pool(new ConnectionPool(QString(), std::move(configuration)));
    pool->m_writer = pool->openConnection(Connection::Mode::ReadWriteCreate, QStringLiteral("memory"));
    return pool;
}

std::unique_ptr<Connection> ConnectionPool::openConnection(Connection::Mode mode, const QString& role)
{
    const QString label = m_configuration.label.isEmpty() ? role : m_configuration.label + u'.' + role;
    auto connection = std::make_unique<Connection>(isInMemory() ? QStringLiteral(":memory:") : m_path, mode, label);
    sqlite3_busy_timeout(connection->handle(), m_configuration.busyTimeoutMilliseconds);
    connection->execute(m_configuration.foreignKeysEnabled ? QStringLiteral("PRAGMA foreign_keys = ON")
                                                           : QStringLiteral("PRAGMA foreign_keys = OFF"));
    for (const auto& step : m_configuration.prepareSteps)
        step(*connection);
    return connection;
}

void ConnectionPool::readTransaction(const Block& block)
{
    const auto inTransaction = [&](Connection& connection) {
        Transaction transaction(connection, Transaction::Kind::Read);
        block(connection);
        transaction.commit();
    };
    if (isInMemory()) {
        withWriter(inTransaction);
        return;
    }
    ReaderLease lease(*this);
    inTransaction(lease.connection());
}

void ConnectionPool::writeTransaction(const Block& block)
{
    withWriter([&](Connection& connection) {
        Transaction transaction(connection, Transaction::Kind::Write);
        block(connection);
        transaction.commit();
    });
}

void ConnectionPool::withWriter(const Block& block)
{
    std::lock_guard lock(m_writerLock);
    block(*m_writer);
}

void ConnectionPool::closeWhile(const std::function<void()>& whileClosed)
{
    if (isInMemory())
        return; // closing would lose the whole database
    // Before the writer lock, which a checkpoint under way may be waiting for.
    m_checkpointer->suspend();
    const auto resume = qScopeGuard([this] { m_checkpointer->resume(); });
    std::lock_guard writer(m_writerLock);
    std::unique_lock readers(m_readersLock);
    m_readerReturned.wait(readers, [&] { return int(m_idleReaders.size()) == m_readerCount; });
    const auto close = [](std::unique_ptr<Connection>& connection) {
        sqlite3_db_config(connection->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        connection.reset();
    };
    for (std::unique_ptr<Connection>& reader : m_idleReaders)
        close(reader);
    m_idleReaders.clear();
    m_readerCount = 0;
    close(m_writer);
    // The writer comes back either way, so the pool stays usable.
    try {
        whileClosed();
    } catch (...) {
        openWriter();
        throw;
    }
    openWriter();
}

void ConnectionPool::vacuum()
{
    withWriter([](Connection& connection) {
        connection.execute(QStringLiteral("VACUUM"));
        // The file was rewritten through the write-ahead log, which still holds the pages as they
        // were: copy it into the file and empty it, so nothing removed lingers on the disk.
        Statement checkpoint = connection.prepare(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        if (checkpoint.step() && checkpoint.row().integer(QStringLiteral("busy")) != 0)
            throw DatabaseError(SQLITE_BUSY, QStringLiteral("The write-ahead log could not be emptied"));
    });
}

} // namespace ostrel
