#include "OstrelCore/Database/ConnectionPool.h"
#include "OstrelCore/Database/DatabaseError.h"
#include "OstrelCore/Database/DatabaseMigrator.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <future>
#include <thread>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

class ConnectionPoolTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        DatabaseConfiguration configuration;
        configuration.label = u"Test"_s;
        configuration.prepareSteps.push_back([this](Connection& c) {
            ++m_prepared;
            c.execute(u"PRAGMA synchronous = NORMAL"_s);
        });
        m_pool = ConnectionPool::open(m_dir.filePath(u"test.sqlite"_s), configuration);
        m_pool->write([](Connection& c) { c.execute(u"CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)"_s); });
    }

    qint64 count()
    {
        return m_pool->read([](Connection& c) {
            Statement s = c.prepare(u"SELECT COUNT(*) AS n FROM items"_s);
            s.step();
            return s.row().integer(u"n"_s);
        });
    }

    // The files this process holds open.
    static QStringList openFiles()
    {
        QStringList paths;
        for (const QFileInfo& fd :
            QDir(u"/proc/self/fd"_s).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            paths << fd.symLinkTarget();
        return paths;
    }

    QTemporaryDir m_dir;
    std::atomic<int> m_prepared = 0;
    std::unique_ptr<ConnectionPool> m_pool;
};

} // namespace

TEST_F(ConnectionPoolTest, EveryConnectionIsConfigured)
{
    const auto pragmas = [](Connection& c) {
        Statement fk = c.prepare(u"PRAGMA foreign_keys"_s);
        fk.step();
        Statement sync = c.prepare(u"PRAGMA synchronous"_s);
        sync.step();
        Statement journal = c.prepare(u"PRAGMA journal_mode"_s);
        journal.step();
        return std::tuple(fk.row().integer(u"foreign_keys"_s), sync.row().integer(u"synchronous"_s),
            journal.row().text(u"journal_mode"_s), c.label());
    };
    // synchronous 1 is NORMAL
    EXPECT_EQ(m_pool->write(pragmas), std::tuple(qint64(1), qint64(1), u"wal"_s, u"Test.writer"_s));
    EXPECT_EQ(m_pool->read(pragmas), std::tuple(qint64(1), qint64(1), u"wal"_s, u"Test.reader.1"_s));
    EXPECT_EQ(m_prepared, 2); // the writer and one reader
}

TEST_F(ConnectionPoolTest, AFailingWriteRollsBackWhole)
{
    EXPECT_THROW(m_pool->write([](Connection& c) {
        c.execute(u"INSERT INTO items (id, name) VALUES (?, ?)"_s, 1, u"kept?"_s);
        c.execute(u"INSERT INTO items (id, name) VALUES (?, ?)"_s, 1, u"duplicate"_s);
    }),
        DatabaseError);
    EXPECT_EQ(count(), 0);

    EXPECT_THROW(m_pool->write([](Connection& c) {
        c.execute(u"INSERT INTO items (name) VALUES (?)"_s, u"a"_s);
        throw std::runtime_error("the block gave up");
    }),
        std::runtime_error);
    EXPECT_EQ(count(), 0);

    // A value that has no stored form fails its statement, not the data.
    EXPECT_THROW(m_pool->write([](Connection& c) {
        c.execute(u"INSERT INTO items (name) VALUES (?)"_s, u"c"_s);
        c.execute(u"INSERT INTO items (name) VALUES (?)"_s, QDateTime());
    }),
        DatabaseError);
    EXPECT_EQ(count(), 0);

    // The writer is usable again afterwards.
    m_pool->write([](Connection& c) { c.execute(u"INSERT INTO items (name) VALUES (?)"_s, u"b"_s); });
    EXPECT_EQ(count(), 1);
}

TEST_F(ConnectionPoolTest, AReaderIsNotBlockedByAnOpenWrite)
{
    m_pool->write([](Connection& c) { c.execute(u"INSERT INTO items (name) VALUES ('committed')"_s); });

    std::promise<void> inserted;
    std::promise<void> release;
    std::thread writer([&] {
        m_pool->write([&](Connection& c) {
            c.execute(u"INSERT INTO items (name) VALUES ('pending')"_s);
            inserted.set_value();
            release.get_future().wait();
        });
    });
    inserted.get_future().wait();
    // The read returns while the write is still open, and sees only what was committed.
    EXPECT_EQ(count(), 1);
    release.set_value();
    writer.join();
    EXPECT_EQ(count(), 2);
}

TEST_F(ConnectionPoolTest, ReadsCannotWrite)
{
    EXPECT_THROW(
        m_pool->read([](Connection& c) { c.execute(u"INSERT INTO items (name) VALUES ('x')"_s); }), DatabaseError);
    EXPECT_EQ(count(), 0);
}

TEST_F(ConnectionPoolTest, ManyConcurrentReadersShareTheirConnections)
{
    m_pool->write([](Connection& c) { c.execute(u"INSERT INTO items (name) VALUES ('one')"_s); });
    std::vector<std::future<qint64>> reads;
    for (int i = 0; i < 16; ++i)
        reads.push_back(std::async(std::launch::async, [this] { return count(); }));
    for (auto& read : reads)
        EXPECT_EQ(read.get(), 1);
    EXPECT_LE(m_prepared, 1 + DatabaseConfiguration {}.maximumReaderCount);
}

TEST_F(ConnectionPoolTest, StatementsBindByPositionAndNameAndReadByColumnName)
{
    const QDateTime at(QDate(2024, 3, 5), QTime(23, 30, 1, 250), QTimeZone(3600));
    m_pool->write([&](Connection& c) {
        c.execute(u"CREATE TABLE t (a TEXT, b INTEGER, c REAL, d TEXT, e BLOB, f TEXT)"_s);
        c.prepare(u"INSERT INTO t VALUES (:a, :b, :c, :d, :e, :f)"_s)
            .bind(u":a"_s, u"it's; DROP TABLE t; --"_s)
            .bind(u":b"_s, true)
            .bind(u":c"_s, 1.5)
            .bind(u":d"_s, at)
            .bind(u":e"_s, QByteArray("\0\1", 2))
            .bind(u":f"_s, std::optional<QString>())
            .execute();
    });
    m_pool->read([&](Connection& c) {
        Statement s = c.prepare(u"SELECT * FROM t"_s);
        ASSERT_TRUE(s.step());
        const Row row = s.row();
        EXPECT_EQ(row.text(u"a"_s), u"it's; DROP TABLE t; --"_s);
        EXPECT_TRUE(row.boolean(u"b"_s));
        EXPECT_EQ(row.real(u"c"_s), 1.5);
        EXPECT_EQ(row.text(u"d"_s), u"2024-03-05 22:30:01.250"_s); // stored in UTC
        EXPECT_EQ(row.instant(u"d"_s), at);
        EXPECT_EQ(row.blob(u"e"_s), QByteArray("\0\1", 2));
        EXPECT_EQ(row.optionalText(u"f"_s), std::nullopt);
        EXPECT_FALSE(s.step());
    });
}

// Instants are stored as UTC text with milliseconds and read back exactly; stored texts that name
// no instant fail the read, SQLite's own text without milliseconds reads.
TEST_F(ConnectionPoolTest, InstantsRoundTripAndBadTextsFail)
{
    const struct {
        QDateTime instant;
        const char* stored;
    } writes[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0), QTimeZone(-5 * 3600)), "2024-03-05 05:00:00.000"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 7), QTimeZone::utc()), "2024-12-31 23:59:59.007"},
        {QDateTime(QDate(999, 1, 2), QTime(3, 4, 5, 60), QTimeZone::utc()), "0999-01-02 03:04:05.060"},
    };
    m_pool->write([](Connection& c) { c.execute(u"CREATE TABLE moments (at TEXT)"_s); });
    for (const auto& [instant, stored] : writes) {
        m_pool->write([&](Connection& c) {
            c.execute(u"DELETE FROM moments"_s);
            c.execute(u"INSERT INTO moments VALUES (?)"_s, instant);
        });
        m_pool->read([&](Connection& c) {
            Statement s = c.prepare(u"SELECT at FROM moments"_s);
            ASSERT_TRUE(s.step());
            EXPECT_EQ(s.row().text(u"at"_s), QLatin1String(stored));
            EXPECT_EQ(s.row().instant(u"at"_s), instant) << stored;
        });
    }

    const struct {
        const char* text;
        std::optional<QDateTime> read;
    } reads[] = {
        {"2024-03-05 10:11:12", QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12), QTimeZone::utc())},
        {"2024-03-05 10:11:12.345", QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12, 345), QTimeZone::utc())},
        {"2024-02-29 00:00:00.000", QDateTime(QDate(2024, 2, 29), QTime(0, 0), QTimeZone::utc())},
        {"2023-02-29 00:00:00.000", std::nullopt},
        {"2024-03-05 24:00:00.000", std::nullopt},
        {"2024-03-05 10:60:00", std::nullopt},
        {"0000-01-01 00:00:00", std::nullopt},
        {"2024-03-05T10:11:12", std::nullopt},
        {"2024-3-5 10:11:12.345", std::nullopt},
        {"2024-03-05 1a:11:12", std::nullopt},
        {"2024-03-05 10:11:12,345", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& [text, read] : reads) {
        m_pool->write([&](Connection& c) {
            c.execute(u"DELETE FROM moments"_s);
            c.execute(u"INSERT INTO moments VALUES (?)"_s, QString::fromLatin1(text));
        });
        const auto readBack = [&] {
            return m_pool->read([](Connection& c) {
                Statement s = c.prepare(u"SELECT at FROM moments"_s);
                s.step();
                return s.row().instant(u"at"_s);
            });
        };
        if (read) {
            EXPECT_EQ(readBack(), *read) << text;
        } else {
            EXPECT_THROW(readBack(), DatabaseError) << text;
        }
    }
}

// A statement is compiled once per connection and reused: it comes back reset and unbound, the
// same text in use twice at once gets two statements, and a reused one sees a changed schema.
TEST_F(ConnectionPoolTest, StatementsAreCompiledOnceAndComeBackClean)
{
    const auto compiled = [](Connection& c) {
        int n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(c.handle(), nullptr); s; s = sqlite3_next_stmt(c.handle(), s))
            ++n;
        return n;
    };
    m_pool->write([&](Connection& c) {
        const QString insert = u"INSERT INTO items (id, name) VALUES (?, ?)"_s;
        c.execute(insert, 1, u"one"_s);
        const int after = compiled(c);
        for (int id = 2; id <= 20; ++id)
            c.execute(insert, id, u"more"_s);
        EXPECT_EQ(compiled(c), after) << "the insert is compiled once";
        // Only the id bound: the name from the last use is not carried over.
        c.prepare(insert).bind(1, 21).execute();

        const QString select = u"SELECT * FROM items ORDER BY id"_s;
        {
            Statement outer = c.prepare(select);
            ASSERT_TRUE(outer.step());
            Statement inner = c.prepare(select);
            ASSERT_TRUE(inner.step());
            ASSERT_TRUE(outer.step());
            EXPECT_EQ(outer.row().integer(u"id"_s), 2);
            EXPECT_EQ(inner.row().integer(u"id"_s), 1);
        }
        // Dropped after one row: the next use starts from the first.
        Statement again = c.prepare(select);
        ASSERT_TRUE(again.step());
        EXPECT_EQ(again.row().integer(u"id"_s), 1);
    });
    m_pool->write([](Connection& c) { c.execute(u"ALTER TABLE items ADD COLUMN note TEXT DEFAULT 'n'"_s); });
    m_pool->write([](Connection& c) {
        Statement last = c.prepare(u"SELECT * FROM items ORDER BY id"_s);
        std::optional<QString> name;
        QString note;
        last.forEach([&](const Row& r) {
            name = r.optionalText(u"name"_s);
            note = r.text(u"note"_s);
        });
        EXPECT_EQ(name, std::nullopt);
        EXPECT_EQ(note, u"n"_s);
    });
}

TEST_F(ConnectionPoolTest, RowsThatDoNotDecodeFailTheRead)
{
    m_pool->write([](Connection& c) { c.execute(u"INSERT INTO items (id, name) VALUES (1, NULL)"_s); });
    struct Case {
        const char* what;
        std::function<void(const Row&)> read;
    };
    const Case cases[] = {
        {"NULL text", [](const Row& r) { r.text(u"name"_s); }},
        {"missing column", [](const Row& r) { r.text(u"nope"_s); }},
        {"integer as text", [](const Row& r) { r.text(u"id"_s); }},
        {"text as instant", [](const Row& r) { r.instant(u"kind"_s); }},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(m_pool->read([&](Connection& conn) {
            Statement s = conn.prepare(u"SELECT id, name, 'soon' AS kind FROM items"_s);
            s.step();
            c.read(s.row());
        }),
            DatabaseError)
            << c.what;
    }
}

TEST_F(ConnectionPoolTest, OnlyOneStatementRunsPerCall)
{
    EXPECT_THROW(
        m_pool->write([](Connection& c) { c.execute(u"DELETE FROM items; DROP TABLE items"_s); }), DatabaseError);
    EXPECT_EQ(count(), 0); // the table is still there
    EXPECT_THROW(
        m_pool->write([](Connection& c) { c.execute(u"SELECT * FROM items WHERE id = ?"_s, 1, 2); }), DatabaseError);
    // A refused statement is not left prepared: it would keep its connection, and the file, open for good.
    m_pool.reset();
    EXPECT_FALSE(openFiles().contains(m_dir.filePath(u"test.sqlite"_s)));
}

TEST_F(ConnectionPoolTest, MigrationsRunOnceInOrderAndAFailureRollsBackOnlyItself)
{
    QStringList ran;
    DatabaseMigrator migrator;
    migrator.registerMigration(u"first"_s, [&](Connection& c) {
        ran << u"first"_s;
        c.execute(u"CREATE TABLE one (x)"_s);
    });
    migrator.registerMigration(u"second"_s, [&](Connection& c) {
        ran << u"second"_s;
        c.execute(u"CREATE TABLE two (x)"_s);
        c.execute(u"CREATE TABLE one (x)"_s); // fails: already there
    });
    EXPECT_THROW(migrator.migrate(*m_pool), DatabaseError);
    EXPECT_THROW(migrator.registerMigration(u"first"_s, [](Connection&) {}), DatabaseError);

    const auto tables = [this] {
        return m_pool->read([](Connection& c) {
            return c.prepare(u"SELECT name FROM sqlite_master WHERE type = 'table' AND name IN ('one', 'two')"_s)
                .fetchAll<QString>([](const Row& r) { return r.text(u"name"_s); });
        });
    };
    EXPECT_EQ(tables(), QStringList {u"one"_s});
    EXPECT_EQ(m_pool->read(&DatabaseMigrator::appliedMigrations), QStringList {u"first"_s});

    DatabaseMigrator fixed;
    fixed.registerMigration(u"first"_s, [&](Connection&) { ran << u"first again"_s; });
    fixed.registerMigration(u"second"_s, [&](Connection& c) {
        ran << u"second fixed"_s;
        c.execute(u"CREATE TABLE two (x)"_s);
    });
    fixed.migrate(*m_pool);
    fixed.migrate(*m_pool);
    EXPECT_EQ(ran, (QStringList {u"first"_s, u"second"_s, u"second fixed"_s}));
    EXPECT_EQ(m_pool->read(&DatabaseMigrator::appliedMigrations), (QStringList {u"first"_s, u"second"_s}));
}

TEST(ConnectionPool, InMemoryDatabaseServesReadsAndWritesOnOneConnection)
{
    int prepared = 0;
    DatabaseConfiguration configuration;
    configuration.prepareSteps.push_back([&](Connection&) { ++prepared; });
    auto pool = ConnectionPool::inMemory(configuration);
    EXPECT_TRUE(pool->isInMemory());
    pool->write([](Connection& c) { c.execute(u"CREATE TABLE t (x)"_s); });
    pool->write([](Connection& c) { c.execute(u"INSERT INTO t VALUES (1)"_s); });
    const qint64 n = pool->read([](Connection& c) {
        Statement s = c.prepare(u"SELECT COUNT(*) AS n FROM t"_s);
        s.step();
        return s.row().integer(u"n"_s);
    });
    EXPECT_EQ(n, 1);
    EXPECT_EQ(prepared, 1);
}

TEST(ConnectionPool, AFileThatIsNoDatabaseIsRefused)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"junk.sqlite"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_THROW(ConnectionPool::open(file.fileName(), {}), DatabaseError);
    EXPECT_THROW(ConnectionPool::open(dir.filePath(u"missing/folder/db.sqlite"_s), {}), DatabaseError);
}
