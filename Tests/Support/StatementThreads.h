#pragma once

namespace testsupport {

// Counts the SQLite statements run on the main thread and on other threads by every connection
// opened while it lives (it traces them from their opening), so a test can tell where a store was
// read. Make it before the database opens. One at a time.
class StatementThreads {
public:
    StatementThreads();
    ~StatementThreads();
    StatementThreads(const StatementThreads&) = delete;
    StatementThreads& operator=(const StatementThreads&) = delete;

    int onMainThread() const;
    int elsewhere() const;
    // Starts both counts again from nothing.
    void reset();

    // Holds the next statement started on a thread other than the main one until release(), or
    // for ten seconds at most, so that a test sees what the main thread does while a worker's read
    // is under way. Other threads' statements go on.
    void holdNextWorker();
    // Whether a worker waits in the hold now.
    bool holding() const;
    void release();
};

} // namespace testsupport
