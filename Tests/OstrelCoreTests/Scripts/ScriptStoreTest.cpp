#include "Support/QStringPrinter.h"

#include "OstrelCore/Database/DatabaseError.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Scripts/ScriptStore.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace ostrel {
void PrintTo(const Script& s, std::ostream* out)
{
    *out << s.id.toStdString() << " \"" << s.title.toStdString() << "\" "
         << s.createdAt.toString(Qt::ISODateWithMs).toStdString() << " / "
         << s.updatedAt.toString(Qt::ISODateWithMs).toStdString();
}
} // namespace ostrel

namespace {

QDateTime at(int hour, int minute = 0, int ms = 0)
{
    return QDateTime(QDate(2025, 3, 5), QTime(hour, minute, 0, ms), QTimeZone::utc());
}

class ScriptStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = DatabaseManager::open(path());
        m_store = std::make_unique<ScriptStore>(*m_db);
    }

    QString path() const { return m_dir.filePath(u"ostrel.sqlite"_s); }

    qint64 rowCount() const
    {
        return m_db->read([](Connection& c) {
            Statement count = c.prepare(u"SELECT COUNT(*) AS n FROM scripts"_s);
            count.step();
            return count.row().integer(u"n"_s);
        });
    }

    QTemporaryDir m_dir;
    std::unique_ptr<DatabaseManager> m_db;
    std::unique_ptr<ScriptStore> m_store;
};

TEST_F(ScriptStoreTest, SaveSettlesTheTitleAndStampsTheUpdate)
{
    const std::pair<QString, QString> titles[] = {
        {u"  Intro \n"_s, u"Intro"_s},
        {u" \t "_s, u"Keynote for the spring launch event in…"_s},
        {QString(), u"Keynote for the spring launch event in…"_s},
        {u"Mine"_s, u"Mine"_s},
    };
    const QString body = u"\n  Keynote for the spring launch event in Lisbon\n\nThanks for coming.  "_s;
    for (const auto& [given, stored] : titles) {
        const Script saved = m_store->save(Script(u"A"_s, given, body, at(9)), at(10, 30, 250));
        EXPECT_EQ(saved, Script(u"A"_s, stored, body, at(9), at(10, 30, 250)));
        EXPECT_EQ(m_store->scripts(), QList<Script> {saved});
    }
}

TEST_F(ScriptStoreTest, SavingAnIdAgainRewritesEveryColumnOfItsRow)
{
    m_store->save(Script(u"A"_s, u"First"_s, u"one"_s, at(9)), at(9));
    const Script second = m_store->save(Script(u"A"_s, u"Second"_s, u"two\r\nlines "_s, at(8)), at(11));
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(m_store->scripts(), QList<Script> {second});
    EXPECT_EQ(second.createdAt, at(8));

    // What was stored outlives the connection.
    m_store.reset();
    m_db.reset();
    const auto reopened = DatabaseManager::open(path());
    EXPECT_EQ(ScriptStore(*reopened).scripts(), QList<Script> {second});
}

TEST_F(ScriptStoreTest, ListsMostRecentlySavedFirst)
{
    const Script a(u"A"_s, u"A"_s, u"a"_s, at(9));
    const Script b(u"B"_s, u"B"_s, u"b"_s, at(9));
    m_store->save(a, at(9, 1));
    m_store->save(b, at(9, 2));
    EXPECT_EQ(m_store->scripts().first().id, u"B"_s);
    m_store->save(a, at(9, 3));
    QStringList ids;
    for (const Script& s : m_store->scripts())
        ids.append(s.id);
    EXPECT_EQ(ids, (QStringList {u"A"_s, u"B"_s}));
}

TEST_F(ScriptStoreTest, DeleteRemovesOnlyThatIdAndIgnoresUnknownOnes)
{
    m_store->save(Script(u"A"_s, u"A"_s, u"a"_s, at(9)), at(9));
    const Script b = m_store->save(Script(u"B"_s, u"B"_s, u"b"_s, at(9)), at(9));
    m_store->remove(u"nobody"_s);
    m_store->remove(u"' OR 1=1 --"_s);
    EXPECT_EQ(rowCount(), 2);
    m_store->remove(u"A"_s);
    EXPECT_EQ(m_store->scripts(), QList<Script> {b});
}

TEST_F(ScriptStoreTest, AnUnreadableRowFailsTheWholeListing)
{
    m_store->save(Script(u"A"_s, u"A"_s, u"a"_s, at(9)), at(9));
    m_db->write([](Connection& c) {
        c.execute(u"INSERT INTO scripts (id, title, body, created_at, updated_at) VALUES ('B', 'B', 'b', 'soon', ?)"_s,
            at(10));
    });
    EXPECT_THROW(m_store->scripts(), DatabaseError);
}

} // namespace
