#include "OstrelCore/Database/DatabaseError.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Database/DatabaseMigrator.h"
#include "OstrelCore/Database/Migrations/OstrelMigrations.h"

#include "Support/DamagedDatabase.h"
#include "Support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <unistd.h>

#include <vector>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

const QStringList migrationNames {
    u"v1_initial_schema"_s, u"v2_notch_companion"_s, u"v3_app_intervals"_s, u"v4_scripts"_s, u"v5_notifications"_s};

const QStringList tableNames {u"app_intervals"_s, u"app_usage"_s, u"clipboard_items"_s, u"notifications"_s,
    u"scripts"_s, u"shelf_items"_s, u"users_settings"_s, u"work_sessions"_s};

const QStringList indexNames {u"index_app_intervals_on_day"_s, u"index_app_intervals_on_start_at"_s,
    u"index_clipboard_items_on_created_at"_s, u"index_notifications_on_day"_s, u"index_notifications_on_received_at"_s,
    u"index_shelf_items_on_created_at"_s, u"index_work_sessions_on_day"_s};

QStringList names(const DatabaseManager& db, const QString& type)
{
    return db.read([&](Connection& c) {
        return c
            .prepare(u"SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                     "AND name <> ? ORDER BY name"_s)
            .bindAll(type, QString::fromLatin1(DatabaseMigrator::bookkeepingTable))
            .fetchAll<QString>([](const Row& r) { return r.text(u"name"_s); });
    });
}

QStringList applied(const DatabaseManager& db)
{
    return db.read(&DatabaseMigrator::appliedMigrations);
}

// Runs SQL on the file through a plain SQLite connection of its own, as another program would.
void runOnFile(const QString& path, const char* sql)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(raw);
}

void insertPath(const DatabaseManager& db, const QString& table, const QString& id, const QString& path)
{
    db.write([&](Connection& c) {
        if (table == u"shelf_items")
            c.execute(u"INSERT INTO shelf_items (id, kind, file_path, name, owned_copy, created_at) "
                      "VALUES (?, 'file', ?, 'n', 1, '2024-01-01 00:00:00.000')"_s,
                id, path);
        else
            c.execute(u"INSERT INTO clipboard_items (id, kind, file_path, content_hash, created_at) "
                      "VALUES (?, 'image', ?, ?, '2024-01-01 00:00:00.000')"_s,
                id, path, id);
    });
}

QString storedPath(const DatabaseManager& db, const QString& table, const QString& id)
{
    return db.read([&](Connection& c) {
        Statement s = c.prepare(u"SELECT file_path FROM %1 WHERE id = ?"_s.arg(table));
        s.bindAll(id);
        return s.step() ? s.row().text(u"file_path"_s) : QString();
    });
}

qint64 rowCount(const DatabaseManager& db, const QString& table)
{
    return db.read([&](Connection& c) {
        Statement s = c.prepare(u"SELECT COUNT(*) AS n FROM %1"_s.arg(table));
        s.step();
        return s.row().integer(u"n"_s);
    });
}

QFileDevice::Permissions privateDirectory()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser | QFileDevice::ExeUser;
}

QFileDevice::Permissions privateFile()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
}

class DatabaseManagerTest : public testing::Test {
protected:
    QString dataFolder() const { return m_home.filePath(u".local/share/Tavrin"_s); }
    QString legacyFolder() const { return m_home.filePath(u".local/share/Ostrel"_s); }

    testsupport::TemporaryHome m_home;
};

} // namespace

TEST_F(DatabaseManagerTest, FirstStartCreatesAPrivateFolderAndAMigratedDatabase)
{
    auto db = DatabaseManager::openDefault();
    const QString file = dataFolder() + u"/ostrel.sqlite"_s;
    EXPECT_EQ(db->location(), file);
    EXPECT_EQ(DatabaseManager::defaultDirectory(), dataFolder());
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(legacyFolder()));
    EXPECT_EQ(QFileInfo(dataFolder()).permissions(), privateDirectory());
    EXPECT_EQ(QFileInfo(file).permissions(), privateFile());
    EXPECT_EQ(names(*db, u"table"_s), tableNames);
    EXPECT_EQ(names(*db, u"index"_s), indexNames);
    EXPECT_EQ(applied(*db), migrationNames);
}

TEST_F(DatabaseManagerTest, TheSchemaHasExactlyTheDeclaredColumns)
{
    auto db = DatabaseManager::open(m_home.filePath(u"schema.sqlite"_s));
    // name|type|notnull|default|pk for every column, in table order.
    const std::pair<const char*, QStringList> expected[] = {
        {"users_settings", {"id|TEXT|1||1", "key|TEXT|1||0", "value|TEXT|1||0", "updated_at|DATETIME|1||0"}},
        {"work_sessions",
            {"id|TEXT|1||1", "day|TEXT|1||0", "started_at|DATETIME|1||0", "last_active_at|DATETIME|1||0",
                "ended_at|DATETIME|0||0", "active_seconds|INTEGER|1|0|0", "end_reason|TEXT|0||0"}},
        {"app_usage",
            {"day|TEXT|1||1", "bundle_id|TEXT|1||2", "name|TEXT|1||0", "bundle_path|TEXT|0||0",
                "activations|INTEGER|1|0|0", "launches|INTEGER|1|0|0", "foreground_seconds|INTEGER|1|0|0",
                "last_used_at|DATETIME|1||0"}},
        {"shelf_items",
            {"id|TEXT|1||1", "kind|TEXT|1||0", "file_path|TEXT|1||0", "original_path|TEXT|0||0", "name|TEXT|1||0",
                "owned_copy|BOOLEAN|1||0", "pinned|BOOLEAN|1|0|0", "created_at|DATETIME|1||0"}},
        {"clipboard_items",
            {"id|TEXT|1||1", "kind|TEXT|1||0", "text|TEXT|0||0", "file_path|TEXT|0||0", "content_hash|TEXT|1||0",
                "source_app|TEXT|0||0", "byte_size|INTEGER|1|0|0", "pinned|BOOLEAN|1|0|0", "created_at|DATETIME|1||0"}},
        {"app_intervals",
            {"id|TEXT|1||1", "day|TEXT|1||0", "bundle_id|TEXT|1||0", "name|TEXT|1||0", "bundle_path|TEXT|0||0",
                "start_at|DATETIME|1||0", "end_at|DATETIME|1||0"}},
        {"scripts",
            {"id|TEXT|1||1", "title|TEXT|1||0", "body|TEXT|1||0", "created_at|DATETIME|1||0",
                "updated_at|DATETIME|1||0"}},
        {"notifications",
            {"id|TEXT|1||1", "dedup_key|TEXT|1||0", "day|TEXT|1||0", "app_name|TEXT|1||0", "bundle_path|TEXT|0||0",
                "title|TEXT|0||0", "subtitle|TEXT|0||0", "body|TEXT|0||0", "received_at|DATETIME|1||0"}},
    };
    for (const auto& [table, columns] : expected) {
        const QStringList actual = db->read([&](Connection& c) {
            return c.prepare(u"SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"_s)
                .bindAll(table)
                .fetchAll<QString>([](const Row& r) {
                    return QStringList {r.text(u"name"_s), r.text(u"type"_s), QString::number(r.integer(u"notnull"_s)),
                        r.optionalText(u"dflt_value"_s).value_or(QString()), QString::number(r.integer(u"pk"_s))}
                        .join(u'|');
                });
        });
        EXPECT_EQ(actual, columns) << table;
    }
    // Unique columns and the plain one-column indexes.
    const QStringList indexColumns = db->read([](Connection& c) {
        return c
            .prepare(u"SELECT m.tbl_name || '.' || i.name || ':' || l.\"unique\" || ':' || l.origin AS d "
                     "FROM sqlite_master m, pragma_index_list(m.tbl_name) l, pragma_index_info(l.name) i "
                     "WHERE m.type = 'table' AND l.origin <> 'pk' ORDER BY d"_s)
            .fetchAll<QString>([](const Row& r) { return r.text(u"d"_s); });
    });
    EXPECT_EQ(indexColumns,
        (QStringList {u"app_intervals.day:0:c"_s, u"app_intervals.start_at:0:c"_s,
            u"clipboard_items.content_hash:1:u"_s, u"clipboard_items.created_at:0:c"_s, u"notifications.day:0:c"_s,
            u"notifications.dedup_key:1:u"_s, u"notifications.received_at:0:c"_s, u"shelf_items.created_at:0:c"_s,
            u"users_settings.key:1:u"_s, u"work_sessions.day:0:c"_s}));
}

TEST_F(DatabaseManagerTest, TheSqliteCommandLineToolReadsTheSchema)
{
    const QString file = m_home.filePath(u"cli.sqlite"_s);
    DatabaseManager::open(file);
    QProcess sqlite;
    sqlite.start(u"sqlite3"_s,
        {u"-readonly"_s, file,
            u"SELECT name FROM sqlite_master WHERE type IN ('table', 'index') "
            "AND name LIKE '%s%' ORDER BY name"_s});
    ASSERT_TRUE(sqlite.waitForFinished(30000)) << "sqlite3 is not installed";
    ASSERT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    const QStringList listed = QString::fromUtf8(sqlite.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& name : tableNames + indexNames)
        EXPECT_TRUE(listed.contains(name)) << name.toStdString();
}

TEST_F(DatabaseManagerTest, ALegacyFolderIsMovedAndItsStoredPathsRewritten)
{
    // An older installation whose home path holds characters LIKE would read as wildcards.
    QTemporaryDir unusual(QDir::tempPath() + u"/odd_home%XXXXXX"_s);
    qputenv("TAVRIN_HOME", unusual.path().toUtf8());
    const QString support = unusual.path() + u"/.local/share"_s;
    const QString legacy = support + u"/Ostrel"_s;
    const QString target = support + u"/Tavrin"_s;
    ASSERT_TRUE(QDir().mkpath(legacy + u"/Shelf"_s));
    {
        auto old = DatabaseManager::open(legacy + u"/ostrel.sqlite"_s);
        insertPath(*old, u"shelf_items"_s, u"S1"_s, legacy + u"/Shelf/a.png"_s);
        insertPath(*old, u"clipboard_items"_s, u"C1"_s, legacy + u"/Clipboard/b.png"_s);
        // Not inside the folder: a sibling whose name only starts alike, a path that merely
        // mentions the folder later, and one that matches only through "_" and "%" as wildcards.
        insertPath(*old, u"shelf_items"_s, u"S2"_s, legacy + u"Extra/c.png"_s);
        insertPath(*old, u"shelf_items"_s, u"S3"_s, u"/backup"_s + legacy + u"/d.png"_s);
        insertPath(*old, u"shelf_items"_s, u"S4"_s, legacy + u"/Shelf/copy"_s + legacy + u"/f.png"_s);
        QString lookalike = legacy + u"/e.png"_s;
        lookalike.replace(u"odd_home%"_s, u"oddXhomeYY"_s);
        insertPath(*old, u"clipboard_items"_s, u"C2"_s, lookalike);
    }
    QFile shelfFile(legacy + u"/Shelf/a.png"_s);
    ASSERT_TRUE(shelfFile.open(QIODevice::WriteOnly));
    shelfFile.close();

    auto db = DatabaseManager::openDefault();
    EXPECT_FALSE(QFileInfo::exists(legacy));
    EXPECT_TRUE(QFileInfo::exists(target + u"/Shelf/a.png"_s));
    EXPECT_EQ(QFileInfo(target).permissions(), privateDirectory());
    EXPECT_EQ(QFileInfo(target + u"/ostrel.sqlite"_s).permissions(), privateFile());
    EXPECT_EQ(storedPath(*db, u"shelf_items"_s, u"S1"_s), target + u"/Shelf/a.png"_s);
    EXPECT_EQ(storedPath(*db, u"clipboard_items"_s, u"C1"_s), target + u"/Clipboard/b.png"_s);
    EXPECT_EQ(storedPath(*db, u"shelf_items"_s, u"S2"_s), legacy + u"Extra/c.png"_s);
    EXPECT_EQ(storedPath(*db, u"shelf_items"_s, u"S3"_s), u"/backup"_s + legacy + u"/d.png"_s);
    EXPECT_EQ(storedPath(*db, u"shelf_items"_s, u"S4"_s), target + u"/Shelf/copy"_s + legacy + u"/f.png"_s);
    QString lookalike = legacy + u"/e.png"_s;
    lookalike.replace(u"odd_home%"_s, u"oddXhomeYY"_s);
    EXPECT_EQ(storedPath(*db, u"clipboard_items"_s, u"C2"_s), lookalike);
    db.reset();

    // A second start finds nothing left to rewrite.
    db = DatabaseManager::openDefault();
    EXPECT_EQ(storedPath(*db, u"shelf_items"_s, u"S1"_s), target + u"/Shelf/a.png"_s);
    EXPECT_EQ(rowCount(*db, u"shelf_items"_s), 4);
}

TEST_F(DatabaseManagerTest, WithBothFoldersTheLegacyOneIsLeftAlone)
{
    ASSERT_TRUE(QDir().mkpath(legacyFolder()));
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    QFile marker(legacyFolder() + u"/ostrel.sqlite"_s);
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("old data");
    marker.close();

    auto db = DatabaseManager::openDefault();
    EXPECT_EQ(db->location(), dataFolder() + u"/ostrel.sqlite"_s);
    QFile old(legacyFolder() + u"/ostrel.sqlite"_s);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old data"));
}

TEST_F(DatabaseManagerTest, AFailedMoveIsThrownAndLeavesTheLegacyFolder)
{
    const QString base = m_home.filePath(u"support"_s);
    ASSERT_TRUE(QDir().mkpath(base + u"/Ostrel"_s));
    // A dangling link named "Tavrin": nothing exists at its path, yet a folder cannot replace it.
    ASSERT_TRUE(QFile::link(base + u"/nowhere"_s, base + u"/Tavrin"_s));
    EXPECT_THROW(DatabaseManager::dataDirectory(base), std::exception);
    EXPECT_TRUE(QFileInfo(base + u"/Ostrel"_s).isDir());
}

TEST_F(DatabaseManagerTest, AFailingRewriteStillOpensTheDatabase)
{
    ASSERT_TRUE(DatabaseManager::openDefault());
    runOnFile(dataFolder() + u"/ostrel.sqlite"_s, "DROP TABLE clipboard_items");
    std::unique_ptr<DatabaseManager> db;
    ASSERT_NO_THROW(db = DatabaseManager::openDefault());
    EXPECT_THROW(db->rewriteStoredPaths(u"/a/"_s, u"/b/"_s), DatabaseError);
    insertPath(*db, u"shelf_items"_s, u"S"_s, u"/a/x"_s);
    // Both tables or neither: the shelf row keeps its path when the clipboard update fails.
    EXPECT_THROW(db->rewriteStoredPaths(u"/a/"_s, u"/b/"_s), DatabaseError);
    EXPECT_EQ(storedPath(*db, u"shelf_items"_s, u"S"_s), u"/a/x"_s);
}

TEST_F(DatabaseManagerTest, EraseAllEmptiesEveryTableAndKeepsTheSchema)
{
    const QString file = m_home.filePath(u"erase.sqlite"_s);
    {
        auto db = DatabaseManager::open(file);
        db->eraseAll(); // on an empty database
        insertPath(*db, u"shelf_items"_s, u"S"_s, u"/x"_s);
        insertPath(*db, u"clipboard_items"_s, u"C"_s, u"/y"_s);
        db->write([](Connection& c) {
            c.execute(u"INSERT INTO users_settings (id, key, value, updated_at) VALUES ('1', 'k', 'v', 'now')"_s);
            c.execute(u"INSERT INTO scripts VALUES ('1', 't', 'b', 'now', 'now')"_s);
            c.execute(u"INSERT INTO notifications (id, dedup_key, day, app_name, received_at) "
                      "VALUES ('1', 'd', '2024-01-01', 'a', 'now')"_s);
            c.execute(u"INSERT INTO work_sessions (id, day, started_at, last_active_at) VALUES ('1', 'd', 'a', 'b')"_s);
            c.execute(u"INSERT INTO app_usage (day, bundle_id, name, last_used_at) VALUES ('d', 'b', 'n', 'a')"_s);
            c.execute(u"INSERT INTO app_intervals VALUES ('1', 'd', 'b', 'n', NULL, 'a', 'b')"_s);
        });
        db->eraseAll();
        for (const QString& table : tableNames)
            EXPECT_EQ(rowCount(*db, table), 0) << table.toStdString();
    }
    auto reopened = DatabaseManager::open(file);
    EXPECT_EQ(names(*reopened, u"table"_s), tableNames);
    EXPECT_EQ(names(*reopened, u"index"_s), indexNames);
    EXPECT_EQ(applied(*reopened), migrationNames);
}

TEST(DatabaseManager, InMemoryHasTheLatestSchemaAndNoLocation)
{
    auto db = DatabaseManager::inMemory();
    EXPECT_EQ(db->location(), std::nullopt);
    EXPECT_EQ(names(*db, u"table"_s), tableNames);
    EXPECT_EQ(names(*db, u"index"_s), indexNames);
    EXPECT_EQ(applied(*db), migrationNames);
    db->eraseAll();
}

TEST(DatabaseManager, AnOlderDatabaseIsMigratedForward)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"older.sqlite"_s);
    {
        // A database of an earlier release: only the first migration, and tables since retired.
        auto pool = ConnectionPool::open(file, DatabaseManager::configuration());
        DatabaseMigrator first;
        first.registerMigration(migrationNames[0], [](Connection& c) {
            c.execute(u"CREATE TABLE users_settings (id TEXT PRIMARY KEY NOT NULL, key TEXT NOT NULL UNIQUE, "
                      "value TEXT NOT NULL, updated_at DATETIME NOT NULL)"_s);
        });
        first.migrate(*pool);
        pool->write([](Connection& c) {
            c.execute(u"INSERT INTO users_settings VALUES ('A', 'app_settings', '{}', '2024-01-01 00:00:00.000')"_s);
            c.execute(u"CREATE TABLE habits (x)"_s);
            c.execute(u"CREATE TABLE focus_sessions (x)"_s);
        });
    }
    auto db = DatabaseManager::open(file);
    EXPECT_EQ(applied(*db), migrationNames);
    EXPECT_EQ(names(*db, u"table"_s), tableNames);
    EXPECT_EQ(rowCount(*db, u"users_settings"_s), 1);
}

TEST(DatabaseManager, AFailingMigrationIsThrownAndKeepsTheEarlierOnes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"clash.sqlite"_s);
    runOnFile(file, "CREATE TABLE app_intervals (x)");
    EXPECT_THROW(DatabaseManager::open(file), DatabaseError);

    auto pool = ConnectionPool::open(file, DatabaseManager::configuration());
    EXPECT_EQ(pool->read(&DatabaseMigrator::appliedMigrations), migrationNames.mid(0, 2));
    const qint64 scripts = pool->read([](Connection& c) {
        Statement s = c.prepare(u"SELECT COUNT(*) AS n FROM sqlite_master WHERE name = 'scripts'"_s);
        s.step();
        return s.row().integer(u"n"_s);
    });
    EXPECT_EQ(scripts, 0);
}

TEST(DatabaseManager, ConstraintsOfTheSchemaHold)
{
    auto db = DatabaseManager::inMemory();
    struct Case {
        const char* what;
        QStringList statements;
        bool accepted;
    };
    const Case cases[] = {
        {"app_usage twice for one day and app",
            {u"INSERT INTO app_usage (day, bundle_id, name, last_used_at) VALUES ('d', 'b', 'n', 't')"_s,
                u"INSERT INTO app_usage (day, bundle_id, name, last_used_at) VALUES ('d', 'b', 'm', 't')"_s},
            false},
        {"clipboard content hash twice",
            {u"INSERT INTO clipboard_items (id, kind, content_hash, created_at) VALUES ('1', 'text', 'h', 't')"_s,
                u"INSERT INTO clipboard_items (id, kind, content_hash, created_at) VALUES ('2', 'text', 'h', 't')"_s},
            false},
        {"notification dedup key twice",
            {u"INSERT INTO notifications (id, dedup_key, day, app_name, received_at) VALUES ('1', 'k', 'd', 'a', 't')"_s,
                u"INSERT INTO notifications (id, dedup_key, day, app_name, received_at) VALUES ('2', 'k', 'd', 'a', 't')"_s},
            false},
        {"shelf item without owned_copy",
            {u"INSERT INTO shelf_items (id, kind, file_path, name, created_at) VALUES ('1', 'file', '/f', 'n', 't')"_s},
            false},
        {"shelf item without pinned",
            {u"INSERT INTO shelf_items (id, kind, file_path, name, owned_copy, created_at) "
             "VALUES ('1', 'file', '/f', 'n', 0, 't')"_s},
            true},
    };
    for (const Case& c : cases) {
        bool accepted = true;
        try {
            db->write([&](Connection& conn) {
                for (const QString& sql : c.statements)
                    conn.execute(sql);
                throw std::logic_error("roll back between cases");
            });
        } catch (const DatabaseError&) {
            accepted = false;
        } catch (const std::logic_error&) {
        }
        EXPECT_EQ(accepted, c.accepted) << c.what;
    }
    db->write([](Connection& c) {
        c.execute(u"INSERT INTO shelf_items (id, kind, file_path, name, owned_copy, created_at) "
                  "VALUES ('1', 'file', '/f', 'n', 0, 't')"_s);
    });
    const qint64 pinned = db->read([](Connection& c) {
        Statement s = c.prepare(u"SELECT pinned FROM shelf_items"_s);
        s.step();
        return s.row().integer(u"pinned"_s);
    });
    EXPECT_EQ(pinned, 0);
}

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(DatabaseManager, ADatabaseOfANewerVersionIsRefusedAndLeftAsItIs)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"newer.sqlite"_s);
    DatabaseManager::open(file).reset();
    runOnFile(file, "INSERT INTO schema_migrations (name) VALUES ('v9_renamed_columns')");
    const QByteArray before = fileBytes(file);
    ASSERT_FALSE(before.isEmpty());

    try {
        DatabaseManager::open(file);
        FAIL() << "a newer database was opened";
    } catch (const std::exception& error) {
        const QString message = QString::fromUtf8(error.what());
        EXPECT_TRUE(message.startsWith(u"The database was written by a newer version of Tavrin"_s)) << error.what();
        EXPECT_TRUE(message.contains(u"v9_renamed_columns"_s)) << error.what();
    }
    EXPECT_EQ(fileBytes(file), before) << "nothing written";
    EXPECT_FALSE(QFileInfo::exists(file + u"-wal"_s) && QFileInfo(file + u"-wal"_s).size() > 0);
}

TEST(DatabaseManager, AFileThatCannotBeOpenedSaysSoAndWhy)
{
    QTemporaryDir dir;
    struct Case {
        QString path;
        QString message;
    };
    // A folder in the database's place, and a file without permissions (root reads it anyway).
    const QString folder = dir.filePath(u"folder.sqlite"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    std::vector<Case> cases {{folder, u"Could not open the database %1: Is a directory"_s.arg(folder)},
        {dir.filePath(u"missing/x.sqlite"_s),
            u"Could not create the database %1: No such file or directory"_s.arg(dir.filePath(u"missing/x.sqlite"_s))}};
    if (::geteuid() != 0) {
        const QString locked = dir.filePath(u"locked.sqlite"_s);
        DatabaseManager::open(locked).reset();
        ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
        cases.push_back({locked, u"Could not open the database %1: Permission denied"_s.arg(locked)});
    }
    for (const Case& c : cases) {
        try {
            DatabaseManager::open(c.path);
            ADD_FAILURE() << c.path.toStdString();
        } catch (const std::exception& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), c.message);
        }
    }
}

namespace {

constexpr int sessionRows = 3000;

// A database with many sessions and a setting, closed cleanly: everything is in the main file.
void fillForDamage(const QString& file)
{
    auto db = DatabaseManager::open(file);
    db->write([](Connection& c) {
        for (int i = 0; i < sessionRows; ++i)
            c.execute(
                u"INSERT INTO work_sessions (id, day, started_at, last_active_at) VALUES (?, '2024-03-05', 'a', 'b')"_s,
                u"S%1"_s.arg(i, 5, 10, QChar(u'0')));
        c.execute(
            u"INSERT INTO users_settings (id, key, value, updated_at) VALUES ('1', 'app_settings', '{}', 'now')"_s);
    });
}

// Reads a column only the table holds, so that every page of the table is read.
qint64 sessionText(const DatabaseManager& db)
{
    return db.read([](Connection& c) {
        Statement s = c.prepare(u"SELECT sum(length(started_at)) AS n FROM work_sessions"_s);
        s.step();
        return s.row().integer(u"n"_s);
    });
}

} // namespace

TEST(DatabaseManager, ADamagedFileIsKeptAsItIsBesideAFreshOneWithEveryReadableRow)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"ostrel.sqlite"_s);
    fillForDamage(file);
    testsupport::damageTablePage(file, "work_sessions");
    const QByteArray damaged = fileBytes(file);

    auto db = DatabaseManager::open(file);
    const std::optional<QString> kept = db->damagedCopy();
    ASSERT_TRUE(kept) << "the damage went unnoticed";
    EXPECT_TRUE(QFileInfo(*kept).fileName().startsWith(u"ostrel.sqlite.damaged-"_s)) << kept->toStdString();
    EXPECT_EQ(QFileInfo(*kept).path(), dir.path());
    EXPECT_EQ(fileBytes(*kept), damaged) << "the damaged file was changed";

    const qint64 sessions = rowCount(*db, u"work_sessions"_s);
    EXPECT_LT(sessions, sessionRows);
    EXPECT_GT(sessions, sessionRows - 200) << "rows past the damaged page were lost";
    EXPECT_EQ(rowCount(*db, u"users_settings"_s), 1);
    EXPECT_EQ(applied(*db), migrationNames);
    EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    db.reset();

    // The fresh file is sound: the next start keeps it.
    EXPECT_FALSE(DatabaseManager::open(file)->damagedCopy());
}

TEST(DatabaseManager, DamageFoundWhileRunningStopsWritesToTheDamagedFileAndMovesOn)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"ostrel.sqlite"_s);
    fillForDamage(file);
    auto db = DatabaseManager::open(file);
    std::optional<QString> told;
    db->setDamageHandler([&](const QString& kept) { told = kept; });
    testsupport::damageTablePage(file, "work_sessions");
    const QByteArray damaged = fileBytes(file);

    EXPECT_THROW(sessionText(*db), DatabaseError);
    ASSERT_TRUE(told) << "the user is not told";
    EXPECT_EQ(db->damagedCopy(), told);
    EXPECT_EQ(fileBytes(*told), damaged);

    db->write([](Connection& c) { c.execute(u"INSERT INTO scripts VALUES ('2', 't', 'b', 'now', 'now')"_s); });
    EXPECT_EQ(rowCount(*db, u"scripts"_s), 1);
    EXPECT_GT(rowCount(*db, u"work_sessions"_s), sessionRows - 200);
    EXPECT_GT(sessionText(*db), 0);
    EXPECT_EQ(fileBytes(*told), damaged) << "written into the damaged file";
}
