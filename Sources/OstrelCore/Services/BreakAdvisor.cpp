#include "OstrelCore/Services/BreakAdvisor.h"

#include "OstrelCore/Services/WorkTracker.h"
#include "OstrelCore/Support/HashOptional.h"
#include "OstrelCore/Support/JsonInstant.h"
#include "OstrelCore/Support/MinuteSeconds.h"

#include <QJsonValue>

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

// Absent or null is fine; present, the value must decode.
bool decodeInstant(const QJsonObject& object, const QString& key, std::optional<QDateTime>& into)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    into = JsonInstant::decode(value);
    return into.has_value();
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
    const double sinceLast = double(state.lastNudgeAt->msecsTo(now)) / 1000.0;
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
    state.snoozedUntil = now.addSecs(minuteSeconds(minutes));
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
    if (!nudges.isDouble() || count != std::trunc(count) || std::fabs(count) > 9e15)
        return std::nullopt;
    state.nudges = qint64(count);

    const QJsonValue sessionId = object.value(QStringLiteral("sessionId"));
    if (sessionId.isString())
        state.sessionId = sessionId.toString();
    else if (!sessionId.isUndefined() && !sessionId.isNull())
        return std::nullopt;

    if (!decodeInstant(object, QStringLiteral("lastNudgeAt"), state.lastNudgeAt)
        || !decodeInstant(object, QStringLiteral("snoozedUntil"), state.snoozedUntil))
        return std::nullopt;
    return state;
}

} // namespace BreakAdvisor

size_t qHash(const BreakAdvisor::State& s, size_t seed)
{
    return qHashMulti(seed, hashOptional(s.sessionId), hashOptional(s.lastNudgeAt), hashOptional(s.snoozedUntil), s.nudges);
}

} // namespace ostrel
