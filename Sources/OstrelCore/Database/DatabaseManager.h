#pragma once

#include "OstrelCore/Database/ConnectionPool.h"
#include "OstrelCore/Database/DatabaseError.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace ostrel {

// The owner of the application's one SQLite database. Every store holds the same manager and runs
// each of its operations as one `read` or one `write`:
//
//     db.write([&](Connection& c) { c.execute(u"DELETE FROM scripts WHERE id = ?"_s, id); });
//     auto rows = db.read([&](Connection& c) {
//         return c.prepare(u"SELECT * FROM scripts"_s).fetchAll<Script>(Script::fromRow);
//     });
class DatabaseManager {
public:
    static constexpr const char* folderName = "Tavrin";
    static constexpr const char* legacyFolderName = "Ostrel";
    static constexpr const char* fileName = "ostrel.sqlite";

    // The running user's database; stored paths that still point into the legacy folder are
    // rewritten, and a failure to do so is left for the next start.
    static std::unique_ptr<DatabaseManager> openDefault();
    // The data folder inside the user's application-data folder, created when missing.
    static QString defaultDirectory();
    // `base`/"Tavrin", private to the user; a lone legacy folder is moved into its place first.
    static QString dataDirectory(const QString& base);
    // Opens or creates the database file (private to the user) and migrates it. A file the check at
    // start finds damaged is renamed aside and a fresh one, with every row still readable, takes
    // its place (see damagedCopy()). A file of a newer version is refused and left as it is.
    static std::unique_ptr<DatabaseManager> open(const QString& path);
    static std::unique_ptr<DatabaseManager> inMemory();
    static DatabaseConfiguration configuration();

    // Applies the schema migrations to `writer`; a failure is thrown.
    DatabaseManager(std::unique_ptr<ConnectionPool> writer, std::optional<QString> location);
    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

    const std::optional<QString>& location() const { return m_location; }

    // Runs `block(Connection&)` in one read transaction and returns its result.
    template <typename F>
    auto read(F&& block) const
    {
        return guarded([&] { return m_writer->read(std::forward<F>(block)); });
    }
    // Runs `block(Connection&)` in one write transaction, rolled back when the block throws.
    template <typename F>
    auto write(F&& block) const
    {
        return guarded([&] { return m_writer->write(std::forward<F>(block)); });
    }

    // Where the damaged file was kept, once the file was found damaged at start or while running.
    std::optional<QString> damagedCopy() const;
    // Called, on the thread whose read or write found the damage, once a damaged file was set aside
    // while running and a fresh one took its place; given where the damaged file is.
    void setDamageHandler(std::function<void(const QString&)> handler);

    // Rewrites the stored file paths of the shelf and the clipboard that begin with `from` so that
    // they begin with `to`; both tables or neither.
    void rewriteStoredPaths(const QString& from, const QString& to) const;
    // Deletes every row of every table, then compacts the file. The record of applied migrations stays.
    void eraseAll() const;

private:
    // A failure that says the file is damaged sets the file aside before it passes on: nothing more
    // is written into the damaged file, and the next call reaches the fresh one.
    template <typename Run>
    auto guarded(Run&& run) const
    {
        try {
            return run();
        } catch (const DatabaseError& error) {
            repairAfter(error);
            throw;
        }
    }
    void repairAfter(const DatabaseError& error) const;
    static void createFresh(const QString& path);

    const std::unique_ptr<ConnectionPool> m_writer;
    const std::optional<QString> m_location;
    mutable std::mutex m_damageLock;
    mutable std::optional<QString> m_damagedCopy;
    std::function<void(const QString&)> m_damageHandler;
};

} // namespace ostrel
