#include "Support/DamagedDatabase.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <vector>

namespace testsupport {

void damageTablePage(const QString& file, const char* table)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* leaves = nullptr;
    const int prepared = sqlite3_prepare_v2(
        raw, "SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY pageno", -1, &leaves, nullptr);
    std::vector<qint64> pages;
    if (prepared == SQLITE_OK) {
        sqlite3_bind_text(leaves, 1, table, -1, SQLITE_STATIC);
        while (sqlite3_step(leaves) == SQLITE_ROW)
            pages.push_back(sqlite3_column_int64(leaves, 0));
    }
    sqlite3_finalize(leaves);
    sqlite3_close(raw);
    ASSERT_EQ(prepared, SQLITE_OK);
    ASSERT_GT(pages.size(), 10u);

    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    constexpr qint64 pageSize = 4096;
    ASSERT_TRUE(damaged.seek((pages[pages.size() / 2] - 1) * pageSize));
    ASSERT_EQ(damaged.write(QByteArray(pageSize, '\xff')), pageSize);
}

} // namespace testsupport
