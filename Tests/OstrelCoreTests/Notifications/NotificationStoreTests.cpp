#include "Support/QStringPrinter.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Notifications/NotificationParsing.h"
#include "OstrelCore/Notifications/NotificationStore.h"
#include "OstrelCore/Support/LocalDay.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

const Calendar calendar = Calendar::gregorian(QTimeZone(-5 * 3600));

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute), QTimeZone::utc());
}

class NotificationStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = DatabaseManager::open(m_dir.filePath(u"ostrel.sqlite"_s));
        m_store = std::make_unique<NotificationStore>(*m_db);
    }

    std::optional<NotificationRecord> add(const QString& app, const QString& title, const QDateTime& when,
        std::optional<QString> body = std::nullopt, std::optional<QString> identifier = std::nullopt,
        std::optional<QString> path = std::nullopt)
    {
        return m_store->add({identifier, app + u", "_s + title, title, std::nullopt, body}, path, when, calendar);
    }

    QStringList titlesMatching(const QString& search, std::optional<QString> app = std::nullopt) const
    {
        QStringList titles;
        for (const NotificationRecord& r : m_store->notifications(at(1, 0), at(31, 0), app, search))
            titles.append(r.title.value_or(u"-"_s));
        return titles;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<DatabaseManager> m_db;
    std::unique_ptr<NotificationStore> m_store;
};

} // namespace

TEST_F(NotificationStoreTest, AddStoresTrimmedTextsAndTheDayOfTheCallersCalendar)
{
    const CapturedBanner banner {std::nullopt, u"Slack, Anna"_s, u"  Anna "_s, u" \n "_s, u"Lunch?\n"_s};
    // 03:00 UTC is still the previous day five hours west.
    const std::optional<NotificationRecord> added
        = m_store->add(banner, u"/usr/share/applications/slack.desktop"_s, at(5, 3), calendar);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->id.size(), 36);
    EXPECT_EQ(added->id, added->id.toUpper());
    EXPECT_EQ(added->day, u"2024-03-04"_s);
    EXPECT_EQ(added->appName, u"Slack"_s);
    EXPECT_EQ(added->title, u"Anna"_s);
    EXPECT_EQ(added->subtitle, std::nullopt);
    EXPECT_EQ(added->body, u"Lunch?"_s);
    EXPECT_EQ(added->dedupKey, NotificationParsing::dedupKey(banner, u"Slack"_s, at(5, 3)));
    EXPECT_EQ(m_store->notifications(at(1, 0), at(31, 0), std::nullopt, {}), QList {*added});
}

TEST_F(NotificationStoreTest, DuplicatesAreStoredOnceUntilTheRowGoes)
{
    ASSERT_TRUE(add(u"Chat"_s, u"Hi"_s, at(5, 9), u"there"_s, u"banner-1"_s));
    EXPECT_FALSE(add(u"Other"_s, u"Changed"_s, at(6, 9), u"text"_s, u"banner-1"_s)) << "same identifier";
    EXPECT_TRUE(add(u"Chat"_s, u"Hi"_s, at(5, 9), u"there"_s, u""_s)) << "an empty identifier counts as none";
    EXPECT_FALSE(add(u"Chat"_s, u"Hi"_s, at(5, 9).addSecs(59), u"there"_s)) << "same minute";
    EXPECT_TRUE(add(u"Chat"_s, u"Hi"_s, at(5, 10), u"there"_s)) << "next minute";
    EXPECT_FALSE(m_store->add(
        {std::nullopt, u"Chat, Hi"_s, u"Hi"_s, u"new subtitle"_s, u"there"_s}, std::nullopt, at(5, 10), calendar))
        << "the subtitle is not part of the key";

    const QString id = m_store->notifications(at(1, 0), at(31, 0), std::nullopt, {}).constLast().id;
    m_store->remove(id);
    EXPECT_TRUE(add(u"Chat"_s, u"Hi"_s, at(6, 9), u"there"_s, u"banner-1"_s)) << "stored again after delete";
    m_store->clear(u"Chat"_s);
    EXPECT_TRUE(add(u"Chat"_s, u"Hi"_s, at(6, 9), u"there"_s, u"banner-1"_s)) << "stored again after clear";
    m_store->prune(LocalDay(u"2024-03-07"_s));
    EXPECT_TRUE(add(u"Chat"_s, u"Hi"_s, at(6, 9), u"there"_s, u"banner-1"_s)) << "stored again after prune";
}

TEST_F(NotificationStoreTest, ReadsAreHalfOpenNewestFirstAndFilteredByApp)
{
    add(u"Mail"_s, u"first"_s, at(5, 8));
    add(u"Chat"_s, u"second"_s, at(5, 9));
    add(u"Mail"_s, u"third"_s, at(5, 10));
    QStringList titles;
    for (const auto& r : m_store->notifications(at(5, 8), at(5, 10), std::nullopt, u"   "_s))
        titles.append(*r.title);
    EXPECT_EQ(titles, (QStringList {u"second"_s, u"first"_s}));
    EXPECT_EQ(titlesMatching({}, u"Mail"_s), (QStringList {u"third"_s, u"first"_s}));
    EXPECT_EQ(titlesMatching({}, u"mail"_s), QStringList {}) << "application names match exactly";
    EXPECT_EQ(titlesMatching({}, u""_s), QStringList {});
}

TEST_F(NotificationStoreTest, SearchMatchesTheUsersTextLiterally)
{
    add(u"Shop"_s, u"50% off today"_s, at(5, 8));
    add(u"Shop"_s, u"500 items"_s, at(5, 9));
    add(u"Build"_s, u"file_name.txt changed"_s, at(5, 10));
    add(u"Build"_s, u"filename.txt changed"_s, at(5, 11));
    add(u"Build"_s, u"path C:\\temp\\x"_s, at(5, 12));
    add(u"Build"_s, u"path C:temp"_s, at(5, 13), u"Deploy DONE"_s);
    add(u"Café"_s, u"Order ready"_s, at(5, 14));

    const std::pair<const char*, QStringList> cases[] = {
        {"50%", {u"50% off today"_s}},
        {"  file_name\t", {u"file_name.txt changed"_s}},
        {"_", {u"file_name.txt changed"_s}},
        {"%", {u"50% off today"_s}},
        {"C:\\t", {u"path C:\\temp\\x"_s}},
        {"\\", {u"path C:\\temp\\x"_s}},
        {"done", {u"path C:temp"_s}},
        {"BUILD", {u"path C:temp"_s, u"path C:\\temp\\x"_s, u"filename.txt changed"_s, u"file_name.txt changed"_s}},
        {"café", {u"Order ready"_s}},
        {"'; DROP TABLE notifications; --", {}},
    };
    for (const auto& [search, titles] : cases)
        EXPECT_EQ(titlesMatching(QString::fromUtf8(search)), titles) << search;
    EXPECT_EQ(titlesMatching(u"ORDER"_s, u"Café"_s), QStringList {u"Order ready"_s});
}

TEST_F(NotificationStoreTest, CountsByApp)
{
    EXPECT_TRUE(m_store->countsByApp(at(1, 0), at(31, 0)).isEmpty());
    add(u"Mail"_s, u"a"_s, at(5, 8));
    add(u"Mail"_s, u"b"_s, at(5, 9), std::nullopt, std::nullopt, u"/b/mail.desktop"_s);
    add(u"Mail"_s, u"c"_s, at(5, 10), std::nullopt, std::nullopt, u"/a/mail.desktop"_s);
    add(u"Chat"_s, u"d"_s, at(5, 11));
    add(u"Chat"_s, u"late"_s, at(6, 0));
    EXPECT_EQ(m_store->countsByApp(at(5, 0), at(6, 0)),
        (QList<AppCount> {{u"Mail"_s, u"/b/mail.desktop"_s, 3}, {u"Chat"_s, std::nullopt, 1}}));
}

TEST_F(NotificationStoreTest, PruneKeepsTheGivenDay)
{
    add(u"A"_s, u"old"_s, at(3, 12));
    add(u"A"_s, u"kept"_s, at(4, 12));
    add(u"A"_s, u"new"_s, at(5, 12));
    m_store->prune(LocalDay(u"2024-03-04"_s));
    EXPECT_EQ(titlesMatching({}), (QStringList {u"new"_s, u"kept"_s}));
    m_store->clear(std::nullopt);
    EXPECT_EQ(titlesMatching({}), QStringList {});
}
