// The countdown record, the island rules, stepped levels and compact durations.
#include "OstrelCore/Notch/CountdownTimer.h"
#include "OstrelCore/Notch/IslandRules.h"
#include "OstrelCore/Notch/SteppedLevel.h"
#include "OstrelCore/Support/CompactDuration.h"

#include "Support/QStringPrinter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

const QDateTime noon(QDate(2024, 3, 5), QTime(12, 0), QTimeZone::utc());

QDateTime after(double seconds)
{
    return noon.addMSecs(qint64(seconds * 1000));
}

} // namespace

TEST(CountdownTimerTest, MinutesLeftRoundUpAndTheEndIsExact)
{
    const CountdownTimer timer(5, std::nullopt, noon);
    EXPECT_EQ(timer.label, u"5 min timer"_s);
    EXPECT_EQ(timer.endsAt, after(300));
    EXPECT_EQ(CountdownTimer(25, u"Tea"_s, noon).label, u"Tea"_s);

    struct Case {
        double at;
        qint64 minutesLeft;
        bool finished;
    };
    const Case cases[]
        = {{0, 5, false}, {240, 1, false}, {299.999, 1, false}, {300, 0, true}, {400, 0, true}, {-60, 6, false}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(timer.minutesLeft(after(c.at)), c.minutesLeft);
        EXPECT_EQ(timer.isFinished(after(c.at)), c.finished);
    }
    EXPECT_DOUBLE_EQ(timer.progress(after(150)), 0.5);
    EXPECT_LT(timer.progress(after(-30)), 0) << "before the start";
    EXPECT_EQ(timer.progress(after(900)), 1);
    EXPECT_EQ(CountdownTimer(u"x"_s, noon, noon).progress(noon), 1) << "no length";
}

TEST(CountdownTimerTest, ExtendingAnEndedCountdownRestartsFromNow)
{
    CountdownTimer running(5, std::nullopt, noon);
    running.extend(5, after(60));
    EXPECT_EQ(running.endsAt, after(600));

    CountdownTimer ended(5, std::nullopt, noon);
    ended.extend(5, after(900));
    EXPECT_EQ(ended.endsAt, after(1200));
    EXPECT_EQ(ended.startedAt, noon);
    EXPECT_EQ(ended.label, u"5 min timer"_s);
}

TEST(CountdownTimerTest, StoredFormNeedsAllThreeKeys)
{
    const CountdownTimer timer(u"Tea"_s, noon, after(180));
    const QJsonObject stored = timer.toJson().toObject();
    EXPECT_EQ(stored.keys(), (QStringList {u"endsAt"_s, u"label"_s, u"startedAt"_s}));
    EXPECT_EQ(CountdownTimer::fromJson(stored), timer);

    for (const char* broken : {R"({"startedAt": 0, "endsAt": 60})", R"({"label": 3, "startedAt": 0, "endsAt": 60})",
             R"({"label": "x", "startedAt": "now", "endsAt": 60})", R"([1, 2])"}) {
        SCOPED_TRACE(broken);
        const QJsonDocument document = QJsonDocument::fromJson(broken);
        const QJsonValue value = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
        EXPECT_EQ(CountdownTimer::fromJson(value), std::nullopt);
    }
}

TEST(IslandRulesTest, TimerPulsesOnEachDropAboveZero)
{
    EXPECT_FALSE(IslandRules::timerShouldPulse(std::nullopt, 3));
    EXPECT_TRUE(IslandRules::timerShouldPulse(5, 4));
    EXPECT_FALSE(IslandRules::timerShouldPulse(1, 0));
    EXPECT_FALSE(IslandRules::timerShouldPulse(4, 4));
    EXPECT_FALSE(IslandRules::timerShouldPulse(4, 7));
}

TEST(IslandRulesTest, TheNearestDueMilestoneBelowTheThreshold)
{
    struct Case {
        double workedMinutes;
        qint64 threshold;
        QSet<qint64> announced;
        std::optional<qint64> milestone;
    };
    const Case cases[] = {
        {70, 90, {}, std::nullopt},
        {78, 90, {}, 15},
        {86, 90, {15}, 5},
        {86, 90, {15, 10, 5}, std::nullopt},
        {90, 90, {}, std::nullopt},
        {4, 10, {}, std::nullopt}, // neither 15 nor 10 is below a 10-minute threshold
        {5, 10, {}, 5},
        {std::nan(""), 10, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workedMinutes);
        EXPECT_EQ(IslandRules::breakMilestone(c.workedMinutes * 60, c.threshold, c.announced), c.milestone);
    }
}

TEST(IslandRulesTest, MemoryAlertsNeedABundleAShareAndACoolDown)
{
    const AppMemory system {std::nullopt, u"System & background"_s, 600, 40};
    const AppMemory browser {u"/apps/browser.desktop"_s, u"Browser"_s, 400, 12};
    const AppMemory editor {u"/apps/editor.desktop"_s, u"Editor"_s, 300, 1};
    const std::vector<AppMemory> apps {system, browser, editor};
    const double fourHours = 4 * 3600;

    EXPECT_EQ(IslandRules::memoryAlert(apps, 1000, {}, noon, 0.3, fourHours), browser);
    EXPECT_EQ(IslandRules::memoryAlert(apps, 0, {}, noon, 0.3, fourHours), std::nullopt);
    const QHash<QString, QDateTime> recent {{*browser.bundlePath, after(-3 * 3600)}};
    EXPECT_EQ(IslandRules::memoryAlert(apps, 1000, recent, noon, 0.3, fourHours), editor);
    const QHash<QString, QDateTime> old {{*browser.bundlePath, after(-fourHours)}};
    EXPECT_EQ(IslandRules::memoryAlert(apps, 1000, old, noon, 0.3, fourHours), browser);
    EXPECT_EQ(IslandRules::memoryAlert(apps, 1000, {}, noon, 0.5, fourHours), std::nullopt);
}

TEST(SteppedLevelTest, SnapsThenStepsWithinZeroAndOne)
{
    struct Case {
        float level;
        bool up;
        bool fine;
        float expected;
    };
    const Case cases[] = {
        {0.5f, true, false, 0.5625f},
        {0.0f, false, true, 0.0f},
        {0.98f, true, false, 1.0f},
        {0.52f, false, false, 0.4375f}, // snaps to 8/16 first
        {0.5f, true, true, 33.0f / 64},
        {std::numeric_limits<float>::quiet_NaN(), true, false, 0.0625f},
    };
    for (const Case c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_FLOAT_EQ(steppedLevel(c.level, c.up, c.fine), c.expected);
    }
}

TEST(CompactDurationTest, SecondsMinutesAndHours)
{
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {{0, "0s"}, {59.9, "59s"}, {-5, "0s"}, {std::nan(""), "0s"}, {60, "1m"}, {3599, "59m"},
        {3600, "1h"}, {7200, "2h"}, {5400, "1h 30m"}, {3660, "1h 1m"}, {3659, "1h"}, {7230, "2h"}, {7259.9, "2h"},
        {90000, "25h"}, {1e30, "2562047788015215h 30m"}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(compactDuration(c.seconds), QString::fromUtf8(c.text));
    }
}
