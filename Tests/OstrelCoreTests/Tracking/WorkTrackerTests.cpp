#include "OstrelCore/Tracking/WorkTracker.h"

#include "TrackingTime.h"

#include <QJsonDocument>
#include <QUuid>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ostrel;
using namespace trackingtest;
using namespace Qt::StringLiterals;

namespace {

constexpr double away = 300;

// What happens between two moments of a replayed day. The model samples every ten seconds.
enum class Action {
    work, // input at every sample
    idle, // samples without input
    unsampled, // time and uptime pass without samples: a locked screen, a stalled timer
    sleep, // time passes, uptime stands still, no samples
    pause, // the model pauses the tracker at the current moment
};

struct Phase {
    Action action;
    QDateTime until {};
    WorkTracker::EndReason reason = WorkTracker::EndReason::quit;
};

Phase pauseFor(WorkTracker::EndReason reason)
{
    return {Action::pause, {}, reason};
}

// Drives a tracker through a day the way the model does and writes down what it reports, with
// session ids shown as S1, S2, … in order of appearance.
class DayReplay {
public:
    explicit DayReplay(const QDateTime& firstSample)
        : m_now(firstSample.addSecs(-10))
        , m_lastInput(m_now)
        , m_tracker(dayOf(m_now))
    {
    }

    void run(const Phase& phase)
    {
        switch (phase.action) {
        case Action::work:
        case Action::idle:
            while (m_now < phase.until)
                tick(phase.action == Action::work);
            break;
        case Action::unsampled:
            m_uptime += double(m_now.secsTo(phase.until));
            m_now = phase.until;
            break;
        case Action::sleep: m_now = phase.until; break;
        case Action::pause: write(m_tracker.pause(m_now, phase.reason)); break;
        }
    }

    const QStringList& log() const { return m_log; }

    QString state()
    {
        const auto& s = m_tracker.current();
        if (!s)
            return u"none"_s;
        return u"running %1 active %2 last %3"_s.arg(alias(s->id))
            .arg(s->activeSeconds)
            .arg(clockText(s->lastActiveAt));
    }

private:
    void tick(bool input)
    {
        m_now = m_now.addSecs(10);
        m_uptime += 10;
        if (input)
            m_lastInput = m_now;
        write(m_tracker.sample(m_uptime, double(m_lastInput.secsTo(m_now)), m_now, dayOf(m_now), away));
    }

    void write(const QList<WorkTracker::Event>& events)
    {
        for (const auto& event : events)
            m_log.append(std::visit([this](const auto& e) { return describe(e); }, event));
    }

    QString describe(const WorkTracker::Started& e)
    {
        return u"started %1 %2 at %3 away %4"_s.arg(alias(e.session.id), e.session.day, clockText(e.session.startedAt),
            e.awaySeconds ? QString::number(*e.awaySeconds) : u"-"_s);
    }
    QString describe(const WorkTracker::Resumed& e)
    {
        return u"resumed %1 last %2 active %3"_s.arg(alias(e.session.id), clockText(e.session.lastActiveAt))
            .arg(e.session.activeSeconds);
    }
    QString describe(const WorkTracker::Ended& e)
    {
        return u"ended %1 at %2 %3 active %4 last %5"_s
            .arg(alias(e.session.id), clockText(e.endedAt), toString(e.reason))
            .arg(e.session.activeSeconds)
            .arg(clockText(e.session.lastActiveAt));
    }

    QString alias(const QString& id)
    {
        if (!m_ids.contains(id))
            m_ids.append(id);
        return u"S%1"_s.arg(m_ids.indexOf(id) + 1);
    }

    QDateTime m_now;
    double m_uptime = 5000;
    QDateTime m_lastInput;
    WorkTracker m_tracker;
    QStringList m_ids;
    QStringList m_log;
};

struct ReplayCase {
    const char* name;
    QDateTime firstSample;
    QList<Phase> phases;
    QStringList events;
    QString finalState;
};

using Reason = WorkTracker::EndReason;

} // namespace

TEST(WorkTrackerReplay, RealisticDays)
{
    const ReplayCase cases[] = {
        {"a morning with two away periods", at(9, 0),
            {{Action::work, at(9, 50)}, {Action::idle, at(10, 20)}, {Action::work, at(11, 0)},
                {Action::idle, at(11, 45)}, {Action::work, at(12, 30)}},
            {u"started S1 2024-03-05 at 09:00:00 away -"_s,
                // Ended when the idle reading reached 300 s; the 290 s credited while idle are taken back.
                u"ended S1 at 09:50:00 away active 3000 last 09:50:00"_s,
                u"started S2 2024-03-05 at 10:20:10 away 1810"_s,
                u"ended S2 at 11:00:00 away active 2390 last 11:00:00"_s,
                u"started S3 2024-03-05 at 11:45:10 away 2710"_s},
            u"running S3 active 2690 last 12:30:00"_s},
        {"a lock, a return within the away threshold, a longer lock", at(13, 0),
            {{Action::work, at(14, 0)}, pauseFor(Reason::locked), {Action::unsampled, at(14, 3)},
                {Action::work, at(14, 10)}, pauseFor(Reason::locked), {Action::unsampled, at(14, 40)},
                {Action::work, at(15, 0)}},
            {u"started S1 2024-03-05 at 13:00:00 away -"_s, u"ended S1 at 14:00:00 locked active 3600 last 14:00:00"_s,
                u"resumed S1 last 14:03:10 active 3600"_s, u"ended S1 at 14:10:00 locked active 4010 last 14:10:00"_s,
                u"started S2 2024-03-05 at 14:40:10 away 1810"_s},
            u"running S2 active 1190 last 15:00:00"_s},
        {"sleep: reported long, unreported with uptime standing still, reported short", at(15, 0),
            {{Action::work, at(16, 0)}, pauseFor(Reason::sleep), {Action::sleep, at(17, 0)}, {Action::work, at(17, 30)},
                // Nobody reported this sleep, but the stopped uptime lets it earn only one sample's 10 s.
                {Action::sleep, at(17, 50)}, {Action::work, at(18, 0)}, pauseFor(Reason::sleep),
                {Action::sleep, at(18, 2)}, {Action::work, at(18, 5)}},
            {u"started S1 2024-03-05 at 15:00:00 away -"_s, u"ended S1 at 16:00:00 sleep active 3600 last 16:00:00"_s,
                u"started S2 2024-03-05 at 17:00:10 away 3610"_s,
                u"ended S2 at 18:00:00 sleep active 2390 last 18:00:00"_s, u"resumed S2 last 18:02:10 active 2390"_s},
            u"running S2 active 2560 last 18:05:00"_s},
        {"a day change at midnight with an open session", at(23, 40), {{Action::work, at(0, 10, 0, 1)}},
            {u"started S1 2024-03-05 at 23:40:00 away -"_s,
                // The old session ends at its own last input; the new day's first session has no pause.
                u"ended S1 at 23:59:50 day_change active 1190 last 23:59:50"_s,
                u"started S2 2024-03-06 at 00:00:00 away -"_s},
            u"running S2 active 600 last 00:10:00"_s},
        {"away across midnight: nothing of the old day is resumed or measured", at(23, 30),
            {{Action::work, at(23, 50)}, {Action::idle, at(0, 20, 0, 1)}, {Action::work, at(0, 30, 0, 1)}},
            {u"started S1 2024-03-05 at 23:30:00 away -"_s, u"ended S1 at 23:50:00 away active 1200 last 23:50:00"_s,
                u"started S2 2024-03-06 at 00:20:10 away -"_s},
            u"running S2 active 590 last 00:30:00"_s},
        {"a stalled timer credits at most two minutes for one sample", at(9, 0),
            {{Action::work, at(9, 10)}, {Action::unsampled, at(9, 40)}, {Action::work, at(9, 45)}},
            {u"started S1 2024-03-05 at 09:00:00 away -"_s}, u"running S1 active 1010 last 09:45:00"_s},
    };
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        DayReplay replay(c.firstSample);
        for (const Phase& phase : c.phases)
            replay.run(phase);
        EXPECT_EQ(replay.log(), c.events);
        EXPECT_EQ(replay.state(), c.finalState);
    }
}

TEST(WorkTracker, CreditOfOneSampleFollowsTheUptimeBetweenZeroAndTwoMinutes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double, double> cases[] = {{10, 10}, {120, 120}, {1000, 120}, {-5, 0}, {0, 0}, {nan, 0}};
    for (const auto& [uptimeStep, credit] : cases) {
        WorkTracker tracker(dayOf(at(9, 0)));
        tracker.sample(100, 0, at(9, 0), dayOf(at(9, 0)), away);
        tracker.sample(100 + uptimeStep, 0, at(9, 1), dayOf(at(9, 1)), away);
        EXPECT_EQ(tracker.continuousSeconds(), credit) << uptimeStep;
    }
}

TEST(WorkTracker, IdleCreditIsProvisionalAndTakenBackAtTheAwayEnd)
{
    // Last input at T = 09:10:00, one sample every 10 s.
    WorkTracker tracker(dayOf(at(9, 0)));
    double uptime = 0;
    for (QDateTime now = at(9, 0); now <= at(9, 10); now = now.addSecs(10))
        tracker.sample(uptime += 10, 0, now, dayOf(now), away);
    ASSERT_EQ(tracker.continuousSeconds(), 600);

    const QDateTime lastInput = at(9, 10);
    for (int idle = 10; idle <= 290; idle += 10)
        EXPECT_TRUE(tracker.sample(uptime += 10, idle, lastInput.addSecs(idle), dayOf(lastInput), away).isEmpty());
    EXPECT_EQ(tracker.continuousSeconds(), 890);
    EXPECT_EQ(tracker.provisionalIdle(), 290);

    // Idle equal to the threshold counts as away.
    const auto events = tracker.sample(uptime += 10, away, lastInput.addSecs(300), dayOf(lastInput), away);
    ASSERT_EQ(events.size(), 1);
    const auto& ended = std::get<WorkTracker::Ended>(events[0]);
    EXPECT_EQ(ended.endedAt, lastInput);
    EXPECT_EQ(ended.session.activeSeconds, 600);
    EXPECT_EQ(ended.reason, WorkTracker::EndReason::away);
    EXPECT_EQ(tracker.provisionalIdle(), 0);
    EXPECT_EQ(tracker.lastEndedAt(), lastInput);
}

TEST(WorkTracker, ProvisionalIdleNeverExceedsTheIdleReading)
{
    WorkTracker tracker(dayOf(at(9, 0)));
    tracker.sample(0, 0, at(9, 0), dayOf(at(9, 0)), away);
    // A sample 100 s later whose last input was only 4 s ago: 96 s of the credit were typed.
    tracker.sample(100, 4, at(9, 1, 40), dayOf(at(9, 0)), away);
    EXPECT_EQ(tracker.continuousSeconds(), 100);
    EXPECT_EQ(tracker.provisionalIdle(), 4);
    tracker.sample(110, 0, at(9, 1, 50), dayOf(at(9, 0)), away);
    EXPECT_EQ(tracker.provisionalIdle(), 0);
}

TEST(WorkTracker, IdleReadingsThatAreNoNumberEndTheSessionAtItsLastInput)
{
    for (double idle : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        WorkTracker tracker(dayOf(at(9, 0)));
        tracker.sample(0, 0, at(9, 0), dayOf(at(9, 0)), away);
        tracker.sample(10, 0, at(9, 0, 10), dayOf(at(9, 0)), away);
        const auto events = tracker.sample(20, idle, at(9, 0, 20), dayOf(at(9, 0)), away);
        ASSERT_EQ(events.size(), 1) << idle;
        const auto& ended = std::get<WorkTracker::Ended>(events[0]);
        EXPECT_EQ(ended.endedAt, at(9, 0, 10)) << idle;
        EXPECT_EQ(ended.session.lastActiveAt, at(9, 0, 10)) << idle;
    }
}

TEST(WorkTracker, ASessionEndedBeforeItEarnedAnythingEndsNoEarlierThanItsStart)
{
    WorkTracker tracker(dayOf(at(9, 0)));
    tracker.sample(0, 0, at(9, 0), dayOf(at(9, 0)), away);
    // The clock went back: the next reading claims the last input lay before the session began.
    const auto events = tracker.sample(10, 400, at(9, 1), dayOf(at(9, 0)), away);
    ASSERT_EQ(events.size(), 1);
    const auto& ended = std::get<WorkTracker::Ended>(events[0]);
    EXPECT_EQ(ended.session.activeSeconds, 0);
    EXPECT_EQ(ended.endedAt, at(9, 0));
}

TEST(WorkTracker, PauseWithoutASessionReportsNothingAndForgetsTheUptime)
{
    WorkTracker tracker(dayOf(at(9, 0)));
    tracker.sample(50, away, at(9, 0), dayOf(at(9, 0)), away);
    EXPECT_EQ(tracker.lastSampleUptime(), 50);
    EXPECT_TRUE(tracker.pause(at(9, 1), WorkTracker::EndReason::quit).isEmpty());
    EXPECT_EQ(tracker.lastSampleUptime(), std::nullopt);
    EXPECT_FALSE(tracker.isPresent());
}

TEST(WorkTracker, RestoreDecidesWhatTheFirstReturnContinues)
{
    const LocalDay today = dayOf(at(12, 0));
    const WorkSessionRecord ended {u"STORED"_s, today.key(), at(9, 0), at(9, 50), at(10, 0), 2950, u"quit"_s};
    WorkSessionRecord open = ended;
    open.endedAt.reset();
    WorkSessionRecord yesterday = ended;
    yesterday.day = dayOf(at(9, 0, 0, -1)).key();

    struct Case {
        const char* name;
        std::optional<WorkSessionRecord> last;
        QDateTime firstInput;
        bool resumes;
        std::optional<double> awaySeconds;
    };
    const Case cases[] = {
        {"restart within the threshold of the stored end", ended, at(10, 4, 59), true, {}},
        {"restart at the threshold", ended, at(10, 5), false, 300},
        {"a row without an end counts from its last activity", open, at(9, 54), true, {}},
        {"a row of another day", yesterday, at(10, 1), false, {}},
        {"no row", std::nullopt, at(10, 1), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkTracker tracker(dayOf(at(9, 0, 0, -2)));
        tracker.restore(c.last, today);
        EXPECT_EQ(tracker.dayKey(), today.key());
        EXPECT_FALSE(tracker.isPresent());
        const auto events = tracker.sample(0, 0, c.firstInput, today, away);
        ASSERT_EQ(events.size(), 1);
        if (c.resumes) {
            const auto& resumed = std::get<WorkTracker::Resumed>(events[0]);
            EXPECT_EQ(resumed.session.id, u"STORED"_s);
            EXPECT_EQ(resumed.session.activeSeconds, 2950);
            EXPECT_EQ(resumed.session.startedAt, at(9, 0));
            EXPECT_EQ(resumed.session.lastActiveAt, c.firstInput);
        } else {
            const auto& started = std::get<WorkTracker::Started>(events[0]);
            EXPECT_NE(started.session.id, u"STORED"_s);
            EXPECT_EQ(started.awaySeconds, c.awaySeconds);
        }
    }
}

TEST(WorkTracker, SessionIdsAreUpperCaseUuids)
{
    WorkTracker tracker(dayOf(at(9, 0)));
    const auto events = tracker.sample(0, 0, at(9, 0), dayOf(at(9, 0)), away);
    const QString id = std::get<WorkTracker::Started>(events.value(0)).session.id;
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(id, id.toUpper());
    EXPECT_FALSE(QUuid::fromString(id).isNull());
}

TEST(WorkTracker, RecordRoundsActiveSecondsHalfAwayFromZero)
{
    const std::pair<double, qint64> cases[] = {{59.5, 60}, {59.49, 59}, {0.5, 1}, {0, 0}, {1799.5, 1800}};
    for (const auto& [seconds, whole] : cases) {
        const WorkTracker::Session session {u"ID"_s, u"2024-03-05"_s, at(9, 0), at(9, 30), seconds};
        const WorkSessionRecord expected {
            u"ID"_s, u"2024-03-05"_s, at(9, 0), at(9, 30), std::nullopt, whole, std::nullopt};
        EXPECT_EQ(session.record(), expected) << seconds;
    }
}

TEST(WorkTracker, JsonRoundTripKeepsEveryField)
{
    WorkTracker tracker(dayOf(at(9, 0)));
    tracker.sample(0, 0, at(9, 0), dayOf(at(9, 0)), away);
    tracker.sample(10.25, 3, at(9, 0, 10), dayOf(at(9, 0)), away);
    tracker.pause(at(9, 0, 20), WorkTracker::EndReason::locked);
    tracker.sample(20, 1, at(9, 0, 30), dayOf(at(9, 0)), away);

    const QJsonObject json = tracker.toJson();
    EXPECT_EQ(json.keys(),
        (QStringList {
            u"current"_s, u"dayKey"_s, u"lastEnded"_s, u"lastEndedAt"_s, u"lastSampleUptime"_s, u"provisionalIdle"_s}));
    EXPECT_EQ(WorkTracker::fromJson(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object()), tracker);

    const WorkTracker fresh(dayOf(at(9, 0)));
    EXPECT_EQ(fresh.toJson().keys(), (QStringList {u"dayKey"_s, u"provisionalIdle"_s}));
    EXPECT_EQ(WorkTracker::fromJson(fresh.toJson()), fresh);

    QJsonObject withoutDay = json;
    withoutDay.remove(u"dayKey"_s);
    EXPECT_EQ(WorkTracker::fromJson(withoutDay), std::nullopt);
    QJsonObject wrongSession = json;
    wrongSession.insert(u"current"_s, u"not a session"_s);
    EXPECT_EQ(WorkTracker::fromJson(wrongSession), std::nullopt);
}

TEST(WorkTracker, EndReasonTexts)
{
    for (const auto& [reason, text] : {std::pair {WorkTracker::EndReason::away, "away"},
             {WorkTracker::EndReason::sleep, "sleep"}, {WorkTracker::EndReason::locked, "locked"},
             {WorkTracker::EndReason::dayChange, "day_change"}, {WorkTracker::EndReason::quit, "quit"}}) {
        EXPECT_EQ(toString(reason), QString::fromLatin1(text));
        EXPECT_EQ(fromString<WorkTracker::EndReason>(QString::fromLatin1(text)), reason);
    }
    EXPECT_EQ(fromString<WorkTracker::EndReason>(u"dayChange"_s), std::nullopt);
    EXPECT_EQ(fromString<WorkTracker::EndReason>(u"Away"_s), std::nullopt);
}
