#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Persistence/DataExporter.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

const QDateTime now(QDate(2025, 3, 4), QTime(17, 5, 9, 640), QTimeZone::utc());

QByteArray exportJSON(const DatabaseManager& db, const std::function<bool()>& cancelled = {})
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    DataExporter::exportJSON(db, now, out, cancelled);
    return out.data();
}

class DataExporterTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = DatabaseManager::open(m_dir.filePath(u"ostrel.sqlite"_s));
    }

    QJsonObject exported() const { return QJsonDocument::fromJson(exportJSON(*m_db)).object(); }

    QTemporaryDir m_dir;
    std::unique_ptr<DatabaseManager> m_db;
};

} // namespace

TEST_F(DataExporterTest, AnEmptyDatabaseGivesEveryTableEmpty)
{
    const QByteArray bytes = exportJSON(*m_db);
    const QJsonObject document = QJsonDocument::fromJson(bytes).object();
    EXPECT_EQ(document.keys(), (QStringList {u"app"_s, u"exported_at"_s, u"format"_s, u"tables"_s}));
    EXPECT_EQ(document.value(u"app"_s), u"Tavrin"_s);
    EXPECT_EQ(document.value(u"format"_s), 1);
    EXPECT_EQ(document.value(u"exported_at"_s), u"2025-03-04T17:05:09Z"_s);
    const QJsonObject tables = document.value(u"tables"_s).toObject();
    EXPECT_EQ(tables.keys().size(), 8);
    for (const QString& table : DataExporter::tables)
        EXPECT_EQ(tables.value(table), QJsonArray()) << table.toStdString();
    // Pretty-printed, with the top-level keys in sorted order.
    EXPECT_TRUE(bytes.startsWith("{\n    \"app\": \"Tavrin\",\n    \"exported_at\""));
}

TEST_F(DataExporterTest, AnExportCancelledBeforeOrDuringItsReadsThrows)
{
    m_db->write([](Connection& c) {
        for (int i = 0; i < 2500; ++i)
            c.execute(u"INSERT INTO scripts (id, title, body, created_at, updated_at) VALUES (?, 't', 'b', 0, 0)"_s,
                QString::number(i));
    });
    // At the first table, at a later one, and inside the scripts' rows.
    for (const int answersBeforeCancelling : {0, 3, 7}) {
        int asked = 0;
        EXPECT_THROW(exportJSON(*m_db, [&] { return asked++ >= answersBeforeCancelling; }), OstrelError)
            << answersBeforeCancelling;
    }
    int asked = 0;
    EXPECT_FALSE(exportJSON(*m_db, [&] { return ++asked > 1000; }).isEmpty())
        << "an export that is never cancelled completes";
}

TEST_F(DataExporterTest, RowsComeOutAsStoredWithEveryColumn)
{
    m_db->write([](Connection& c) {
        c.execute(
            u"INSERT INTO work_sessions (id, day, started_at, last_active_at, active_seconds) VALUES ('S', '2025-03-04', '2025-03-04 09:00:00.000', '2025-03-04 10:00:00.000', 3600)"_s);
        c.execute(
            u"INSERT INTO clipboard_items (id, kind, content_hash, byte_size, pinned, created_at) VALUES ('C', 'image', 'h', 4, 1, '2025-03-04 09:00:00.000')"_s);
        c.execute(
            u"INSERT INTO users_settings (id, key, value, updated_at) VALUES ('U', 'moods', ?, '2025-03-04 09:00:00.000')"_s,
            QByteArray("\x00\xff", 2));
    });
    const QJsonObject tables = exported().value(u"tables"_s).toObject();

    const QJsonObject session = tables.value(u"work_sessions"_s)[0].toObject();
    EXPECT_EQ(session.value(u"active_seconds"_s), 3600);
    EXPECT_EQ(session.value(u"started_at"_s), u"2025-03-04 09:00:00.000"_s);
    EXPECT_TRUE(session.contains(u"ended_at"_s));
    EXPECT_TRUE(session.value(u"ended_at"_s).isNull());

    const QJsonObject clip = tables.value(u"clipboard_items"_s)[0].toObject();
    EXPECT_EQ(clip.value(u"pinned"_s), 1);
    EXPECT_TRUE(clip.value(u"text"_s).isNull());
    EXPECT_EQ(tables.value(u"users_settings"_s)[0][u"value"_s], u"AP8="_s); // a blob as Base64
}

TEST_F(DataExporterTest, TheDocumentWrittenRowByRowIsPrintedAsTheWholeDocumentWouldBe)
{
    const auto expectPrintedWhole = [&] {
        const QByteArray bytes = exportJSON(*m_db);
        const QJsonDocument parsed = QJsonDocument::fromJson(bytes);
        ASSERT_TRUE(parsed.isObject()) << bytes.constData();
        EXPECT_EQ(bytes, parsed.toJson(QJsonDocument::Indented));
    };
    expectPrintedWhole();
    // Empty tables between full ones, rows of several lines, text that must be escaped.
    m_db->write([](Connection& c) {
        for (int i = 0; i < 3; ++i) {
            c.execute(
                u"INSERT INTO scripts (id, title, body, created_at, updated_at) VALUES (?, 'Intro \"1\"', ?, 0, 0)"_s,
                QString::number(i), u"line one\nline two ünïcode\t%1"_s.arg(i));
        }
        c.execute(
            u"INSERT INTO work_sessions (id, day, started_at, last_active_at, active_seconds) VALUES ('S', '2025-03-04', '2025-03-04 09:00:00.000', '2025-03-04 10:00:00.000', 3600)"_s);
    });
    expectPrintedWhole();
    EXPECT_EQ(exported()[u"tables"_s][u"scripts"_s].toArray().size(), 3);
}

TEST_F(DataExporterTest, ServiceKeysAnOlderBuildLeftInTheTableStayOut)
{
    m_db->write([](Connection& c) {
        for (const char* key : {"ai_api_key", "sarvam_speech_key", "sarvam_api_key", "last_recap_day"}) {
            c.execute(
                u"INSERT INTO users_settings (id, key, value, updated_at) VALUES (?, ?, 'sk-secret', '2025-03-04 09:00:00.000')"_s,
                QString::fromLatin1(key), QString::fromLatin1(key));
        }
    });
    const QJsonArray settings = exported().value(u"tables"_s)[u"users_settings"_s].toArray();
    ASSERT_EQ(settings.size(), 1);
    EXPECT_EQ(settings[0][u"key"_s], u"last_recap_day"_s);
}
