#include "OstrelCore/Database/Migrations/OstrelMigrations.h"

#include "OstrelCore/Database/Connection.h"

namespace ostrel::OstrelMigrations {

namespace {

void initialSchema(Connection& c)
{
    c.execute(QStringLiteral(R"(CREATE TABLE IF NOT EXISTS users_settings (
    id TEXT PRIMARY KEY NOT NULL,
    key TEXT NOT NULL UNIQUE,
    value TEXT NOT NULL,
    updated_at DATETIME NOT NULL
))"));
}

void notchCompanion(Connection& c)
{
    // Tables of an earlier schema whose data the application no longer uses.
    static const char* const retired[]
        = {"reminder_events", "reminders", "file_operations", "observed_files", "file_rules", "watched_folders",
            "habit_entries", "habits", "focus_sessions", "intentions", "daily_summaries", "weekly_summaries"};
    for (const char* table : retired)
        c.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));

    c.execute(QStringLiteral(R"(CREATE TABLE work_sessions (
    id TEXT PRIMARY KEY NOT NULL,
    day TEXT NOT NULL,
    started_at DATETIME NOT NULL,
    last_active_at DATETIME NOT NULL,
    ended_at DATETIME,
    active_seconds INTEGER NOT NULL DEFAULT 0,
    end_reason TEXT
))"));
    createIndex(c, QStringLiteral("work_sessions"), {QStringLiteral("day")});

    c.execute(QStringLiteral(R"(CREATE TABLE app_usage (
    day TEXT NOT NULL,
    bundle_id TEXT NOT NULL,
    name TEXT NOT NULL,
    bundle_path TEXT,
    activations INTEGER NOT NULL DEFAULT 0,
    launches INTEGER NOT NULL DEFAULT 0,
    foreground_seconds INTEGER NOT NULL DEFAULT 0,
    last_used_at DATETIME NOT NULL,
    PRIMARY KEY (day, bundle_id)
))"));

    c.execute(QStringLiteral(R"(CREATE TABLE shelf_items (
    id TEXT PRIMARY KEY NOT NULL,
    kind TEXT NOT NULL,
    file_path TEXT NOT NULL,
    original_path TEXT,
    name TEXT NOT NULL,
    owned_copy BOOLEAN NOT NULL,
    pinned BOOLEAN NOT NULL DEFAULT 0,
    created_at DATETIME NOT NULL
))"));
    createIndex(c, QStringLiteral("shelf_items"), {QStringLiteral("created_at")});

    c.execute(QStringLiteral(R"(CREATE TABLE clipboard_items (
    id TEXT PRIMARY KEY NOT NULL,
    kind TEXT NOT NULL,
    text TEXT,
    file_path TEXT,
    content_hash TEXT NOT NULL UNIQUE,
    source_app TEXT,
    byte_size INTEGER NOT NULL DEFAULT 0,
    pinned BOOLEAN NOT NULL DEFAULT 0,
    created_at DATETIME NOT NULL
))"));
    createIndex(c, QStringLiteral("clipboard_items"), {QStringLiteral("created_at")});
}

void appIntervals(Connection& c)
{
    c.execute(QStringLiteral(R"(CREATE TABLE app_intervals (
    id TEXT PRIMARY KEY NOT NULL,
    day TEXT NOT NULL,
    bundle_id TEXT NOT NULL,
    name TEXT NOT NULL,
    bundle_path TEXT,
    start_at DATETIME NOT NULL,
    end_at DATETIME NOT NULL
))"));
    createIndex(c, QStringLiteral("app_intervals"), {QStringLiteral("start_at")});
    createIndex(c, QStringLiteral("app_intervals"), {QStringLiteral("day")});
}

void scripts(Connection& c)
{
    c.execute(QStringLiteral(R"(CREATE TABLE scripts (
    id TEXT PRIMARY KEY NOT NULL,
    title TEXT NOT NULL,
    body TEXT NOT NULL,
    created_at DATETIME NOT NULL,
    updated_at DATETIME NOT NULL
))"));
}

void notifications(Connection& c)
{
    c.execute(QStringLiteral(R"(CREATE TABLE notifications (
    id TEXT PRIMARY KEY NOT NULL,
    dedup_key TEXT NOT NULL UNIQUE,
    day TEXT NOT NULL,
    app_name TEXT NOT NULL,
    bundle_path TEXT,
    title TEXT,
    subtitle TEXT,
    body TEXT,
    received_at DATETIME NOT NULL
))"));
    createIndex(c, QStringLiteral("notifications"), {QStringLiteral("received_at")});
    createIndex(c, QStringLiteral("notifications"), {QStringLiteral("day")});
}

} // namespace

DatabaseMigrator migrator()
{
    DatabaseMigrator migrator;
    migrator.registerMigration(QStringLiteral("v1_initial_schema"), initialSchema);
    migrator.registerMigration(QStringLiteral("v2_notch_companion"), notchCompanion);
    migrator.registerMigration(QStringLiteral("v3_app_intervals"), appIntervals);
    migrator.registerMigration(QStringLiteral("v4_scripts"), scripts);
    migrator.registerMigration(QStringLiteral("v5_notifications"), notifications);
    return migrator;
}

} // namespace ostrel::OstrelMigrations
