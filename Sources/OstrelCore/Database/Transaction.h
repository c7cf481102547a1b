#pragma once

namespace ostrel {

class Connection;

// A transaction that rolls back unless committed: a block that throws leaves no partial change.
class Transaction {
public:
    // A read begins deferred (it takes a snapshot at its first read); a write takes the write lock
    // at once, so that it never fails half-way on a lock it could not upgrade.
    enum class Kind { Read, Write };

    Transaction(Connection& connection, Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& m_connection;
    bool m_open = true;
};

} // namespace ostrel
