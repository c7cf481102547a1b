#include "OstrelCore/Tracking/BreakAdvisor.h"
#include "OstrelCore/Tracking/WorkTracker.h"

#include "TrackingTime.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <limits>

using namespace ostrel;
using namespace trackingtest;
using namespace Qt::StringLiterals;

namespace {

constexpr double awayAfter = 300;
const QDateTime now = at(11, 0);

// A tracker whose running session has earned exactly `activeSeconds`, credited the way samples
// credit: at most two minutes at a time.
WorkTracker runningFor(double activeSeconds)
{
    WorkTracker tracker(dayOf(now));
    double uptime = 0;
    QDateTime instant = now.addSecs(-qint64(activeSeconds) - 60);
    tracker.sample(uptime, 0, instant, dayOf(now), awayAfter);
    while (tracker.continuousSeconds() < activeSeconds) {
        const double step = std::min(120.0, activeSeconds - tracker.continuousSeconds());
        instant = instant.addSecs(1);
        tracker.sample(uptime += step, 0, instant, dayOf(now), awayAfter);
    }
    return tracker;
}

const BreakAdvisor::Settings settings {true, 50, 10};

} // namespace

TEST(BreakAdvisor, RulesDecideInOrder)
{
    const WorkTracker due = runningFor(3000);
    const QString id = due.current()->id;
    const BreakAdvisor::State fresh;
    const BreakAdvisor::State oneNudgeNow {id, now, std::nullopt, 1};
    const BreakAdvisor::State exhaustedElsewhere {u"OTHER"_s, now, now.addSecs(3600), 3};

    struct Case {
        const char* name;
        WorkTracker tracker;
        double idle;
        BreakAdvisor::Settings settings;
        BreakAdvisor::State state;
        bool suppressed;
        bool nudge;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"a due session seen for the first time", due, 5, settings, fresh, false, true},
        {"reminders off", due, 5, {false, 50, 10}, fresh, false, false},
        {"no running session", WorkTracker(dayOf(now)), 5, settings, fresh, false, false},
        {"idle just below a minute", due, 59.9, settings, fresh, false, true},
        {"idle a full minute", due, 60, settings, fresh, false, false},
        {"idle no number", due, nan, settings, fresh, false, false},
        {"full screen", due, 5, settings, fresh, true, false},
        {"one second short of the break length", runningFor(2999), 5, settings, fresh, false, false},
        {"another session's count and snooze do not hold back a new session", due, 5, settings, exhaustedElsewhere,
            false, true},
        {"snoozed until a second from now", due, 5, settings, {id, std::nullopt, now.addSecs(1), 0}, false, false},
        {"a snooze that runs out now", due, 5, settings, {id, std::nullopt, now, 0}, false, true},
        {"three nudges already", due, 5, settings, {id, now.addSecs(-7200), std::nullopt, 3}, false, false},
        {"counted but no instant recorded", due, 5, settings, {id, std::nullopt, std::nullopt, 1}, false, true},
        {"one second short of the repeat interval", due, 5, settings, {id, now.addSecs(-599), std::nullopt, 1}, false,
            false},
        {"the repeat interval has passed", due, 5, settings, {id, now.addSecs(-600), std::nullopt, 1}, false, true},
        {"just nudged", due, 5, settings, oneNudgeNow, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BreakAdvisor::shouldNudge(c.tracker, c.idle, c.settings, c.state, now, c.suppressed), c.nudge)
            << c.name;
}

TEST(BreakAdvisor, AtMostThreeNudgesPerSessionAndASnoozeOnlyPostpones)
{
    const WorkTracker tracker = runningFor(6000);
    const QString id = tracker.current()->id;
    BreakAdvisor::State state {u"EARLIER"_s, at(8, 0), at(23, 0), 3};
    auto nudgeAt = [&](const QDateTime& instant) {
        return BreakAdvisor::shouldNudge(tracker, 1, settings, state, instant, false);
    };

    // A snooze before the first nudge: no count, no last nudge, so the first tick after it nudges.
    BreakAdvisor::snooze(state, id, now, 20);
    EXPECT_EQ(state, (BreakAdvisor::State {id, std::nullopt, now.addSecs(1200), 0}));
    EXPECT_FALSE(nudgeAt(now.addSecs(1199)));
    ASSERT_TRUE(nudgeAt(now.addSecs(1200)));

    QDateTime instant = now.addSecs(1200);
    BreakAdvisor::recordNudge(state, id, instant);
    instant = instant.addSecs(600);
    ASSERT_TRUE(nudgeAt(instant));
    BreakAdvisor::recordNudge(state, id, instant);

    // Snoozing keeps the count and the last nudge.
    BreakAdvisor::snooze(state, id, instant, 15);
    EXPECT_EQ(state.nudges, 2);
    EXPECT_EQ(state.lastNudgeAt, instant);
    EXPECT_FALSE(nudgeAt(instant.addSecs(899)));
    instant = instant.addSecs(900);
    ASSERT_TRUE(nudgeAt(instant));
    BreakAdvisor::recordNudge(state, id, instant);
    EXPECT_EQ(state.nudges, 3);

    for (int hours = 1; hours <= 5; ++hours)
        EXPECT_FALSE(nudgeAt(instant.addSecs(hours * 3600))) << hours;
}

TEST(BreakAdvisor, StateAsJson)
{
    BreakAdvisor::State state;
    BreakAdvisor::recordNudge(state, u"S"_s, QDateTime::fromMSecsSinceEpoch(978307200500, QTimeZone::utc()));
    const QJsonObject json = state.toJson();
    EXPECT_EQ(json, (QJsonObject {{u"sessionId"_s, u"S"_s}, {u"lastNudgeAt"_s, 0.5}, {u"nudges"_s, 1}}));
    EXPECT_EQ(QJsonDocument(json).toJson(QJsonDocument::Compact).contains("snoozedUntil"), false);

    BreakAdvisor::snooze(state, u"S"_s, at(9, 0), 20);
    const QByteArray stored = QJsonDocument(state.toJson()).toJson(QJsonDocument::Compact);
    EXPECT_EQ(BreakAdvisor::State::fromJson(QJsonDocument::fromJson(stored).object()), state);

    EXPECT_EQ(BreakAdvisor::State::fromJson({{u"nudges"_s, 0}}), BreakAdvisor::State {});
    const QJsonObject undecodable[] = {
        {},
        {{u"nudges"_s, u"1"_s}},
        {{u"nudges"_s, 1.5}},
        {{u"nudges"_s, 1}, {u"sessionId"_s, 7}},
        {{u"nudges"_s, 1}, {u"lastNudgeAt"_s, u"yesterday"_s}},
    };
    for (const QJsonObject& object : undecodable)
        EXPECT_EQ(BreakAdvisor::State::fromJson(object), std::nullopt) << QJsonDocument(object).toJson().toStdString();
}

TEST(BreakAdvisor, MinuteSettingsTooLargeForSecondsMeanNeverAndForever)
{
    const WorkTracker tracker = runningFor(6000);
    const BreakAdvisor::Settings never {true, std::numeric_limits<qint64>::max(), 10};
    EXPECT_FALSE(BreakAdvisor::shouldNudge(tracker, 1, never, {}, now, false));

    BreakAdvisor::State snoozed;
    BreakAdvisor::snooze(snoozed, tracker.current()->id, now, std::numeric_limits<qint64>::max());
    ASSERT_TRUE(snoozed.snoozedUntil.has_value());
    EXPECT_TRUE(snoozed.snoozedUntil->isValid());
    EXPECT_FALSE(BreakAdvisor::shouldNudge(tracker, 1, settings, snoozed, now.addYears(1000), false));
    EXPECT_EQ(BreakAdvisor::State::fromJson(snoozed.toJson()), snoozed);
}
