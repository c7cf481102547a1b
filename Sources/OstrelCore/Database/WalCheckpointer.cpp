#include "OstrelCore/Database/WalCheckpointer.h"

#include "OstrelCore/Database/DatabaseError.h"
#include "OstrelCore/Support/StorageLog.h"

#include <sqlite3.h>

namespace ostrel {

WalCheckpointer::WalCheckpointer(std::function<std::unique_ptr<Connection>()> open, std::mutex& writerLock, int pages)
    : m_open(std::move(open))
    , m_writerLock(writerLock)
    , m_pages(pages)
{
    m_thread.setMaxThreadCount(1);
    m_thread.setObjectName(QStringLiteral("Checkpoints"));
}

WalCheckpointer::~WalCheckpointer()
{
    suspend();
}

void WalCheckpointer::watch(Connection& writer)
{
    // Replaces SQLite's own checkpoint after a commit, which would run on the committing thread.
    sqlite3_wal_hook(writer.handle(), &WalCheckpointer::committed, this);
}

int WalCheckpointer::committed(void* self, sqlite3*, const char*, int pages)
{
    auto* checkpointer = static_cast<WalCheckpointer*>(self);
    if (pages < checkpointer->m_pages || checkpointer->m_queued.exchange(true))
        return SQLITE_OK;
    std::lock_guard lock(checkpointer->m_lock);
    if (checkpointer->m_suspended)
        checkpointer->m_queued = false;
    else
        checkpointer->m_thread.start([checkpointer] { checkpointer->checkpoint(); });
    return SQLITE_OK;
}

void WalCheckpointer::checkpoint()
{
    runLoggingFailure("Checkpointing the write-ahead log", [&] {
        if (!m_connection) {
            m_connection = m_open();
            // The writer closes last and folds the log in then; this connection never does.
            sqlite3_db_config(m_connection->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        // Commits go on while it copies; the log starts over only at a commit that finds it all
        // copied, which a steady stream of them may never do.
        int logPages = 0;
        if (passive(logPages) && logPages >= 2 * m_pages) {
            std::lock_guard writer(m_writerLock);
            passive(logPages);
        }
    });
    // Commits from here on queue the next one.
    m_queued = false;
}

bool WalCheckpointer::passive(int& logPages)
{
    logPages = 0;
    int copied = 0;
    const int rc
        = sqlite3_wal_checkpoint_v2(m_connection->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
    // Busy: another checkpoint (a compaction's) holds the log; the next commit asks again.
    if (rc == SQLITE_BUSY)
        return false;
    if (rc != SQLITE_OK)
        throw DatabaseError(rc, QString::fromUtf8(sqlite3_errmsg(m_connection->handle())));
    return copied == logPages;
}

void WalCheckpointer::suspend()
{
    {
        std::lock_guard lock(m_lock);
        m_suspended = true;
    }
    m_thread.waitForDone();
    m_connection.reset();
}

void WalCheckpointer::resume()
{
    std::lock_guard lock(m_lock);
    m_suspended = false;
}

} // namespace ostrel
