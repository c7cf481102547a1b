#include "Support/StatementThreads.h"

#include <QCoreApplication>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <cassert>

namespace testsupport {

namespace {

// Connections traced once may outlive the counter: their trace checks that one still counts.
std::atomic<bool> counting {false};
std::atomic<int> mainThreadStatements {0};
std::atomic<int> otherStatements {0};

int countStatement(unsigned, void*, void*, void*)
{
    if (!counting.load())
        return 0;
    const QCoreApplication* application = QCoreApplication::instance();
    (application && QThread::currentThread() == application->thread() ? mainThreadStatements : otherStatements)++;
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

} // namespace testsupport
