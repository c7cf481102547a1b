#pragma once

#include "OstrelCore/Database/Connection.h"

#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace ostrel {

// Folds a write-ahead log into its database file on a thread of its own, so that the connection
// that commits, often on the UI thread, never copies pages or waits for the disk to sync them.
//
// The writer's commits report the log's length; once it reaches `pages`, one passive checkpoint is
// queued (commits while one is queued or running ask for nothing more). A passive checkpoint never
// waits for a writer, so under a steady stream of commits it may never catch up with the log's end,
// and the log cannot start over; one that finds the log twice `pages` long then copies what was
// committed meanwhile with `writerLock` held, so that the next commit starts the log over.
class WalCheckpointer {
public:
    // `open` makes the connection the checkpoints run on, on the checkpoints' thread.
    WalCheckpointer(std::function<std::unique_ptr<Connection>()> open, std::mutex& writerLock, int pages);
    // Waits for a checkpoint under way.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Reports `writer`'s commits to this checkpointer in place of SQLite's own checkpoints.
    void watch(Connection& writer);
    // Asks for no more checkpoints, waits for one under way and closes its connection, so that the
    // file can be closed. Must be called without the writer lock held.
    void suspend();
    void resume();

private:
    static int committed(void* self, struct sqlite3*, const char*, int pages);
    void checkpoint();
    // Runs a passive checkpoint; true when it copied every page the log held as it began.
    bool passive(int& logPages);

    const std::function<std::unique_ptr<Connection>()> m_open;
    std::mutex& m_writerLock;
    const int m_pages;

    std::mutex m_lock;
    bool m_suspended = false;
    std::atomic<bool> m_queued = false;
    std::unique_ptr<Connection> m_connection;
    QThreadPool m_thread;
};

} // namespace ostrel
