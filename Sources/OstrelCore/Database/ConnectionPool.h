#pragma once

#include "OstrelCore/Database/Connection.h"
#include "OstrelCore/Database/DatabaseConfiguration.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

namespace ostrel {

class WalCheckpointer;

// The connections of one database. On a file: one writer connection, used by one caller at a time,
// and reader connections in write-ahead-log mode that see the last committed state without
// waiting for a write; the log is folded into the file on a thread of the pool's own (see
// WalCheckpointer), and by the writer when it closes. In memory: a single connection serves reads
// and writes in turn.
//
// `read` and `write` run a block with a connection inside one transaction and return its result;
// a block that throws rolls its transaction back and the error passes on. Blocks must not call
// back into the same pool.
class ConnectionPool {
public:
    static std::unique_ptr<ConnectionPool> open(const QString& path, DatabaseConfiguration configuration);
    static std::unique_ptr<ConnectionPool> inMemory(DatabaseConfiguration configuration);
    ~ConnectionPool();

    template <typename F>
    auto read(F&& block)
    {
        return run(std::forward<F>(block), [this](const Block& b) { readTransaction(b); });
    }
    template <typename F>
    auto write(F&& block)
    {
        return run(std::forward<F>(block), [this](const Block& b) { writeTransaction(b); });
    }
    // Compacts the file, outside any transaction, and empties the write-ahead log into it.
    void vacuum();
    // Waits for every read and write to end, closes every connection without folding the log into
    // the file, runs `whileClosed` (which may replace the file) and opens the writer again.
    void closeWhile(const std::function<void()>& whileClosed);
    bool isInMemory() const { return m_path.isEmpty(); }

private:
    using Block = std::function<void(Connection&)>;
    class ReaderLease;

    ConnectionPool(QString path, DatabaseConfiguration configuration);

    template <typename F, typename Runner>
    static auto run(F&& block, Runner&& runner)
    {
        using Result = std::invoke_result_t<F&, Connection&>;
        if constexpr (std::is_void_v<Result>) {
            runner([&](Connection& c) { block(c); });
        } else {
            std::optional<Result> result;
            runner([&](Connection& c) { result.emplace(block(c)); });
            return std::move(*result);
        }
    }

    void readTransaction(const Block& block);
    void writeTransaction(const Block& block);
    void withWriter(const Block& block);
    std::unique_ptr<Connection> openConnection(Connection::Mode mode, const QString& role);
    void openWriter();

    const QString m_path;
    const DatabaseConfiguration m_configuration;

    std::mutex m_writerLock;
    std::unique_ptr<Connection> m_writer;

    std::mutex m_readersLock;
    std::condition_variable m_readerReturned;
    std::vector<std::unique_ptr<Connection>> m_idleReaders;
    int m_readerCount = 0;

    // Declared last: it goes first, while the writer lock it may take is there, and before the writer,
    // which folds the log in as it closes.
    std::unique_ptr<WalCheckpointer> m_checkpointer;
};

} // namespace ostrel
