#include "OstrelCore/Tracking/BreakAdvisor.h"

#include "OstrelCore/Support/HashOptional.h"
#include "OstrelCore/Support/Instants.h"
#include "OstrelCore/Support/JsonInstant.h"
#include "OstrelCore/Support/JsonMember.h"
#include "OstrelCore/Support/MinuteSeconds.h"
#include "OstrelCore/Tracking/WorkTracker.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace BreakAdvisor {

namespace {

// The bookkeeping follows one session; naming another one starts it afresh.
void follow(State& state, const QString& sessionId)
{
    if (state.sessionId != sessionId)
        state = State {sessionId, std::nullopt, std::nullopt, 0};
}

std::optional<QString> decodeText(const QJsonValue& value)
{
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

} // namespace

bool shouldNudge(const WorkTracker& tracker, double idleSeconds, const Settings& settings, const State& state,
    const QDateTime& now, bool suppressed)
{
    if (!settings.breakRemindersEnabled)
        return false;
    const auto& session = tracker.current();
    if (!session)
        return false;
    if (!(idleSeconds < activeNowSeconds))
        return false;
    if (suppressed)
        return false;
    if (session->activeSeconds < double(minuteSeconds(settings.breakAfterMinutes)))
        return false;
    // A session seen for the first time is nudged at once, whatever another session's count says.
    if (state.sessionId != session->id)
        return true;
    if (state.snoozedUntil && *state.snoozedUntil > now)
        return false;
    if (state.nudges >= maxNudgesPerStretch)
        return false;
    if (!state.lastNudgeAt)
        return true;
    const double sinceLast = secondsBetween(*state.lastNudgeAt, now);
    return !(sinceLast < double(minuteSeconds(settings.nudgeRepeatMinutes)));
}

void recordNudge(State& state, const QString& sessionId, const QDateTime& now)
{
    follow(state, sessionId);
    state.lastNudgeAt = now;
    ++state.nudges;
}

void snooze(State& state, const QString& sessionId, const QDateTime& now, qint64 minutes)
{
    follow(state, sessionId);
    // A longer snooze lasts some 31,000 years: forever, yet an instant that is stored and read
    // back to the millisecond.
    constexpr double longestSnooze = 1e12;
    state.snoozedUntil = instantAfter(now, std::clamp(double(minuteSeconds(minutes)), -longestSnooze, longestSnooze));
}

QJsonObject State::toJson() const
{
    QJsonObject object {{QStringLiteral("nudges"), nudges}};
    if (sessionId)
        object.insert(QStringLiteral("sessionId"), *sessionId);
    if (lastNudgeAt)
        object.insert(QStringLiteral("lastNudgeAt"), JsonInstant::encode(*lastNudgeAt));
    if (snoozedUntil)
        object.insert(QStringLiteral("snoozedUntil"), JsonInstant::encode(*snoozedUntil));
    return object;
}

std::optional<State> State::fromJson(const QJsonObject& object)
{
    State state;
    const QJsonValue nudges = object.value(QStringLiteral("nudges"));
    const double count = nudges.toDouble(std::nan(""));
    // A whole number, and small enough for a JSON number to hold it exactly.
    constexpr double largestExactCount = 9007199254740992.0;
    if (!nudges.isDouble() || count != std::trunc(count) || std::fabs(count) > largestExactCount)
        return std::nullopt;
    state.nudges = qint64(count);

    const auto sessionId = decodeOptionalMember<QString>(object, QStringLiteral("sessionId"), decodeText);
    const auto lastNudgeAt
        = decodeOptionalMember<QDateTime>(object, QStringLiteral("lastNudgeAt"), JsonInstant::decode);
    const auto snoozedUntil
        = decodeOptionalMember<QDateTime>(object, QStringLiteral("snoozedUntil"), JsonInstant::decode);
    if (!sessionId || !lastNudgeAt || !snoozedUntil)
        return std::nullopt;
    state.sessionId = *sessionId;
    state.lastNudgeAt = *lastNudgeAt;
    state.snoozedUntil = *snoozedUntil;
    return state;
}

} // namespace BreakAdvisor

size_t qHash(const BreakAdvisor::State& s, size_t seed)
{
    return qHashMulti(
        seed, hashOptional(s.sessionId), hashOptional(s.lastNudgeAt), hashOptional(s.snoozedUntil), s.nudges);
}

} // namespace ostrel
