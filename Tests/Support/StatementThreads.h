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
};

} // namespace testsupport
