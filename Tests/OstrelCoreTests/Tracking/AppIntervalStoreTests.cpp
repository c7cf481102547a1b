#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Support/LocalDay.h"
#include "OstrelCore/Tracking/ActivityStore.h"

#include "Support/TemporaryHome.h"
#include "TrackingTime.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace trackingtest;
using namespace Qt::StringLiterals;

namespace {

class AppIntervalStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_db = DatabaseManager::open(m_home.filePath(u"ostrel.sqlite"_s));
        m_store = std::make_unique<ActivityStore>(*m_db);
    }

    AppInterval open(const QString& bundleId, const QDateTime& at, const std::optional<QString>& path = {})
    {
        return m_store->openInterval(bundleId, bundleId.toUpper(), path, dayOf(at), at);
    }

    testsupport::TemporaryHome m_home;
    std::unique_ptr<DatabaseManager> m_db;
    std::unique_ptr<ActivityStore> m_store;
};

} // namespace

TEST_F(AppIntervalStoreTest, OpenedIntervalIsStoredWithNoLength)
{
    const AppInterval opened = open(u"editor"_s, at(9, 0), u"/usr/share/applications/editor.desktop"_s);
    EXPECT_EQ(opened.id.size(), 36);
    EXPECT_EQ(opened.id, opened.id.toUpper());
    EXPECT_FALSE(QUuid::fromString(opened.id).isNull());
    EXPECT_EQ(opened.day, u"2024-03-05"_s);
    EXPECT_EQ(opened.start, at(9, 0));
    EXPECT_EQ(opened.end, at(9, 0));

    const AppInterval withoutPath = open(u"terminal"_s, at(9, 5));
    EXPECT_EQ(m_store->intervals(at(8, 0), at(10, 0)), (QList<AppInterval> {opened, withoutPath}));
    EXPECT_NE(opened.id, withoutPath.id);
}

TEST_F(AppIntervalStoreTest, ExtendingNeverMovesTheEndBack)
{
    const AppInterval interval = open(u"editor"_s, at(9, 0));
    struct Step {
        QDateTime to;
        QDateTime end;
    };
    const Step steps[] = {{at(9, 10), at(9, 10)}, {at(9, 5), at(9, 10)}, {at(9, 10), at(9, 10)},
        {at(9, 20, 30).addMSecs(250), at(9, 20, 30).addMSecs(250)}, {at(8, 0), at(9, 20, 30).addMSecs(250)}};
    for (const Step& step : steps) {
        m_store->extendInterval(interval.id, step.to);
        EXPECT_EQ(m_store->intervals(at(0, 0), at(23, 0)).value(0).end, step.end) << step.to.toString().toStdString();
    }
    m_store->extendInterval(u"00000000-0000-0000-0000-000000000000"_s, at(12, 0));
    EXPECT_EQ(m_store->intervals(at(0, 0), at(23, 0)).size(), 1);
}

TEST_F(AppIntervalStoreTest, RangeQueryLeavesOutIntervalsThatOnlyTouchIt)
{
    const AppInterval beforeMidnight = open(u"late"_s, at(23, 0, 0, -1));
    m_store->extendInterval(beforeMidnight.id, at(0, 30));
    const AppInterval endsAtFrom = open(u"a"_s, at(8, 0));
    m_store->extendInterval(endsAtFrom.id, at(9, 0));
    const AppInterval inside = open(u"b"_s, at(9, 30));
    m_store->extendInterval(inside.id, at(10, 0));
    const AppInterval crossesTo = open(u"c"_s, at(10, 30));
    m_store->extendInterval(crossesTo.id, at(12, 0));
    const AppInterval startsAtTo = open(u"d"_s, at(11, 0));
    m_store->extendInterval(startsAtTo.id, at(11, 30));

    const auto ids = [](const QList<AppInterval>& list) {
        QStringList result;
        for (const AppInterval& i : list)
            result.append(i.bundleId);
        return result;
    };
    EXPECT_EQ(ids(m_store->intervals(at(9, 0), at(11, 0))), (QStringList {u"b"_s, u"c"_s}));
    EXPECT_EQ(ids(m_store->intervals(at(0, 0), at(23, 59))), (QStringList {u"late"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(ids(m_store->intervals(at(11, 0), at(9, 0))), QStringList {});
    EXPECT_EQ(m_store->intervals(at(0, 0), at(1, 0)).value(0).day, u"2024-03-04"_s);

    // Pruning the days before today removes yesterday's interval even though it ran into today.
    m_store->prune(dayOf(at(12, 0)));
    EXPECT_EQ(ids(m_store->intervals(at(0, 0), at(23, 59))), (QStringList {u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
}
