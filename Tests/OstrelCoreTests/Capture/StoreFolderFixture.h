#pragma once

#include "OstrelCore/Database/DatabaseManager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

// A real database file and a store folder inside a fresh temporary folder, with a few helpers
// for the files around it.
class StoreFolderFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_db = ostrel::DatabaseManager::open(path(QStringLiteral("ostrel.sqlite")));
    }

    QString path(const QString& relative) const { return m_root.filePath(relative); }

    // Writes `contents` at `relative`, creating its folder.
    QString write(const QString& relative, const QByteArray& contents = "data") const
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(contents);
        return file;
    }

    static QDateTime at(int minute)
    {
        return QDateTime(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc()).addSecs(60 * minute);
    }

    // Makes every later insert into `table` fail while reads still work.
    void refuseInserts(const QString& table) const
    {
        m_db->write([&](ostrel::Connection& c) {
            c.execute(
                QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(table));
        });
    }

    // Puts a row that no longer reads as a record at the old end of `table`, so that a prune fails.
    void addUnreadableRow(const QString& table, const QString& columns, const QString& values) const
    {
        m_db->write([&](ostrel::Connection& c) {
            c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, values));
        });
    }

    qint64 rowCount(const QString& table) const
    {
        return m_db->read([&](ostrel::Connection& c) {
            ostrel::Statement count = c.prepare(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table));
            return count.step() ? count.row().integer(QStringLiteral("n")) : -1;
        });
    }

    QTemporaryDir m_root;
    std::unique_ptr<ostrel::DatabaseManager> m_db;
};
