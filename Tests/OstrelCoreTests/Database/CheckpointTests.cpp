#include "OstrelCore/Database/ConnectionPool.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <thread>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

// SQLite's own file system, installed as the default for the test's life, that counts the writes
// and syncs of main database files by thread. In write-ahead-log mode only a checkpoint writes to
// the database file itself.
class WatchingVfs {
public:
    WatchingVfs()
    {
        s_watching = this;
        m_base = sqlite3_vfs_find(nullptr);
        m_vfs = *m_base;
        m_vfs.zName = "watching";
        m_vfs.szOsFile = int(sizeof(File)) + m_base->szOsFile;
        m_vfs.xOpen = &open;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~WatchingVfs()
    {
        sqlite3_vfs_unregister(&m_vfs);
        s_watching = nullptr;
    }

    struct Counts {
        int onThisThread = 0;
        int elsewhere = 0;
    };
    Counts databaseFileTouches() const
    {
        std::lock_guard lock(m_lock);
        return m_touches;
    }

private:
    static inline WatchingVfs* s_watching = nullptr;

    struct File {
        sqlite3_file file;
        sqlite3_file* real;
        bool isDatabase;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    void touched(sqlite3_file* f)
    {
        if (!reinterpret_cast<File*>(f)->isDatabase)
            return;
        std::lock_guard lock(m_lock);
        ++(std::this_thread::get_id() == m_thread ? m_touches.onThisThread : m_touches.elsewhere);
    }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->isDatabase = flags & SQLITE_OPEN_MAIN_DB;
        const int rc = s_watching->m_base->xOpen(s_watching->m_base, name, file->real, flags, outFlags);
        // SQLite closes a file whose methods are set, even when its opening failed.
        f->pMethods = file->real->pMethods ? &methods : nullptr;
        return rc;
    }

    static constexpr sqlite3_io_methods methods = {
        3,
        [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            s_watching->touched(f);
            return real(f)->pMethods->xWrite(real(f), b, n, o);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
        [](sqlite3_file* f, int flags) {
            s_watching->touched(f);
            return real(f)->pMethods->xSync(real(f), flags);
        },
        [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
            return real(f)->pMethods->xFetch(real(f), o, n, out);
        },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); },
    };

    sqlite3_vfs* m_base = nullptr;
    sqlite3_vfs m_vfs {};
    const std::thread::id m_thread = std::this_thread::get_id();
    mutable std::mutex m_lock;
    Counts m_touches;
};

} // namespace

// Commits from one thread, as the UI thread makes them, leave the log's folding into the file to
// the pool's own thread, and the log, which a commit starts over once it is folded in, stays short.
TEST(ConnectionPoolCheckpoints, CommitsNeverCheckpointAndTheLogStaysShort)
{
    WatchingVfs vfs;
    QTemporaryDir dir;
    const QString file = dir.filePath(u"test.sqlite"_s);
    DatabaseConfiguration configuration;
    configuration.checkpointPages = 100;
    configuration.prepareSteps.push_back([](Connection& c) { c.execute(u"PRAGMA synchronous = NORMAL"_s); });
    auto pool = ConnectionPool::open(file, configuration);
    pool->write([](Connection& c) { c.execute(u"CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)"_s); });
    const WatchingVfs::Counts opening = vfs.databaseFileTouches();

    // About one page a commit: many times the log's length at which it is folded in. A pause
    // between commits, far shorter than any between a person's, lets the pool's thread keep up.
    constexpr int commits = 4000;
    for (int i = 0; i < commits; ++i) {
        pool->write([&](Connection& c) { c.execute(u"INSERT INTO items (name) VALUES (?)"_s, QString(600, u'x')); });
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    // The last checkpoint may still be under way.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (vfs.databaseFileTouches().elsewhere == opening.elsewhere && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const WatchingVfs::Counts touches = vfs.databaseFileTouches();
    EXPECT_EQ(touches.onThisThread, opening.onThisThread) << "a commit wrote or synced the database file";
    EXPECT_GT(touches.elsewhere, opening.elsewhere) << "no checkpoint ran";

    // The log file keeps the size of its longest stretch. Unfolded, it would hold every commit.
    const qint64 pageFrame = 4096 + 24;
    EXPECT_LT(QFileInfo(file + u"-wal"_s).size(), commits / 4 * pageFrame);

    EXPECT_EQ(pool->read([](Connection& c) {
        Statement s = c.prepare(u"SELECT COUNT(*) AS n FROM items"_s);
        s.step();
        return s.row().integer(u"n"_s);
    }),
        commits);
}
