#include "Support/StatementThreads.h"

#include <QCoreApplication>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace testsupport {

namespace {

// Connections traced once may outlive the counter: their trace checks that one still counts.
std::atomic<bool> counting {false};
std::atomic<int> mainThreadStatements {0};
std::atomic<int> otherStatements {0};

// The hold: armed by holdNextWorker(), taken by the first worker statement after that, ended by release().
enum class Hold { off, armed, held };
std::mutex holdLock;
std::condition_variable holdEnded;
Hold hold = Hold::off;

void holdWorker()
{
    std::unique_lock lock(holdLock);
    if (hold != Hold::armed)
        return;
    hold = Hold::held;
    holdEnded.wait_for(lock, std::chrono::seconds(10), [] { return hold != Hold::held; });
    hold = Hold::off;
}

int countStatement(unsigned, void*, void*, void*)
{
    if (!counting.load())
        return 0;
    const QCoreApplication* application = QCoreApplication::instance();
    const bool onMain = application && QThread::currentThread() == application->thread();
    (onMain ? mainThreadStatements : otherStatements)++;
    if (!onMain)
        holdWorker();
    return 0;
}

int traceConnection(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, countStatement, nullptr);
    return SQLITE_OK;
}

void (*const tracer)() = reinterpret_cast<void (*)()>(&traceConnection);

} // namespace

StatementThreads::StatementThreads()
{
    [[maybe_unused]] const bool wasCounting = counting.exchange(true);
    assert(!wasCounting);
    reset();
    sqlite3_auto_extension(tracer);
}

StatementThreads::~StatementThreads()
{
    release();
    sqlite3_cancel_auto_extension(tracer);
    counting = false;
}

int StatementThreads::onMainThread() const
{
    return mainThreadStatements.load();
}

int StatementThreads::elsewhere() const
{
    return otherStatements.load();
}

void StatementThreads::reset()
{
    mainThreadStatements = 0;
    otherStatements = 0;
}

void StatementThreads::holdNextWorker()
{
    const std::lock_guard lock(holdLock);
    hold = Hold::armed;
}

bool StatementThreads::holding() const
{
    const std::lock_guard lock(holdLock);
    return hold == Hold::held;
}

void StatementThreads::release()
{
    {
        const std::lock_guard lock(holdLock);
        hold = Hold::off;
    }
    holdEnded.notify_all();
}

} // namespace testsupport
