#include "OstrelCore/Tracking/WorkTracker.h"

#include "OstrelCore/Support/HashOptional.h"
#include "OstrelCore/Support/Instants.h"
#include "OstrelCore/Support/JsonInstant.h"
#include "OstrelCore/Support/JsonMember.h"
#include "OstrelCore/Support/LocalDay.h"
#include "OstrelCore/Support/UUIDText.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostrel {

namespace {

std::optional<double> decodeNumber(const QJsonValue& value)
{
    return value.isDouble() ? std::optional(value.toDouble()) : std::nullopt;
}

std::optional<WorkTracker::Session> decodeSession(const QJsonValue& value)
{
    return value.isObject() ? WorkTracker::Session::fromJson(value.toObject()) : std::nullopt;
}

} // namespace

qint64 WorkTracker::Session::wholeActiveSeconds() const
{
    if (!std::isfinite(activeSeconds) || activeSeconds <= 0)
        return 0;
    if (activeSeconds >= double(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    return std::llround(activeSeconds);
}

WorkSessionRecord WorkTracker::Session::record() const
{
    return {id, day, startedAt, lastActiveAt, std::nullopt, wholeActiveSeconds(), std::nullopt};
}

QJsonObject WorkTracker::Session::toJson() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("day"), day},
        {QStringLiteral("startedAt"), JsonInstant::encode(startedAt)},
        {QStringLiteral("lastActiveAt"), JsonInstant::encode(lastActiveAt)},
        {QStringLiteral("activeSeconds"), activeSeconds}};
}

std::optional<WorkTracker::Session> WorkTracker::Session::fromJson(const QJsonObject& object)
{
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue day = object.value(QStringLiteral("day"));
    const auto startedAt = JsonInstant::decode(object.value(QStringLiteral("startedAt")));
    const auto lastActiveAt = JsonInstant::decode(object.value(QStringLiteral("lastActiveAt")));
    const auto activeSeconds = decodeNumber(object.value(QStringLiteral("activeSeconds")));
    if (!id.isString() || !day.isString() || !startedAt || !lastActiveAt || !activeSeconds)
        return std::nullopt;
    return Session {id.toString(), day.toString(), *startedAt, *lastActiveAt, *activeSeconds};
}

WorkTracker::WorkTracker(const LocalDay& day)
    : m_dayKey(day.key())
{
}

QList<WorkTracker::Event> WorkTracker::sample(
    double uptime, double idleSeconds, const QDateTime& now, const LocalDay& day, double awaySeconds)
{
    QList<Event> events;

    // Nothing of an earlier day continues: its session ends at its own last input.
    if (m_dayKey != day.key()) {
        const QDateTime at = m_current ? m_current->lastActiveAt : now;
        if (auto ended = endCurrent(at, EndReason::dayChange))
            events.append(*ended);
        m_dayKey = day.key();
        m_lastEndedAt.reset();
        m_lastEnded.reset();
    }

    // An idle reading that is no usable number says nothing about the last input: it stays at
    // `now`, so no session moves back.
    const QDateTime lastInput = instantAfter(now, -idleSeconds);
    if (idleSeconds < awaySeconds) {
        if (!m_current) {
            std::optional<double> gap;
            if (m_lastEndedAt) {
                const double seconds = secondsBetween(*m_lastEndedAt, lastInput);
                gap = seconds > 0 ? seconds : 0;
            }
            m_provisionalIdle = 0;
            if (gap && *gap < awaySeconds && m_lastEnded && m_lastEnded->day == day.key()) {
                Session resumed = *m_lastEnded;
                resumed.lastActiveAt = lastInput;
                m_current = resumed;
                events.append(Resumed {resumed});
            } else {
                m_current = Session {newUUIDText(), day.key(), lastInput, lastInput, 0};
                events.append(Started {*m_current, gap});
            }
        } else {
            if (m_lastSampleUptime) {
                const double elapsed = uptime - *m_lastSampleUptime;
                const double credit = std::isnan(elapsed) ? 0 : std::clamp(elapsed, 0.0, maximumCredit);
                m_current->activeSeconds += credit;
                m_provisionalIdle = idleSeconds > 0 ? std::min(m_provisionalIdle + credit, idleSeconds) : 0;
            }
            if (lastInput >= m_current->lastActiveAt)
                m_current->lastActiveAt = lastInput;
        }
    } else if (auto ended = endCurrent(lastInput, EndReason::away)) {
        events.append(*ended);
    }

    m_lastSampleUptime = uptime;
    return events;
}

QList<WorkTracker::Event> WorkTracker::pause(const QDateTime& now, EndReason reason)
{
    m_lastSampleUptime.reset();
    if (auto ended = endCurrent(now, reason))
        return {*ended};
    return {};
}

void WorkTracker::restore(const std::optional<WorkSessionRecord>& last, const LocalDay& day)
{
    m_dayKey = day.key();
    m_current.reset();
    m_lastSampleUptime.reset();
    if (last && last->day == m_dayKey) {
        m_lastEndedAt = last->end();
        m_lastEnded = Session {last->id, last->day, last->startedAt, last->lastActiveAt, double(last->activeSeconds)};
    } else {
        m_lastEndedAt.reset();
        m_lastEnded.reset();
    }
}

std::optional<WorkTracker::Ended> WorkTracker::endCurrent(const QDateTime& at, EndReason reason)
{
    if (!m_current)
        return std::nullopt;
    Session session = *m_current;
    // Seconds credited while the user was idle but not yet away are taken back.
    const double kept = session.activeSeconds - m_provisionalIdle;
    session.activeSeconds = std::isnan(kept) || kept < 0 ? 0 : kept;
    if (at < session.lastActiveAt)
        session.lastActiveAt = at;

    // An away end falls on the last input; sleep, lock, quit and a day change end when they happen.
    QDateTime endedAt = reason == EndReason::away ? session.lastActiveAt : at;
    if (endedAt < session.startedAt)
        endedAt = session.startedAt;

    m_current.reset();
    m_provisionalIdle = 0;
    m_lastEndedAt = endedAt;
    m_lastEnded = session;
    return Ended {session, endedAt, reason};
}

QJsonObject WorkTracker::toJson() const
{
    QJsonObject object {{QStringLiteral("dayKey"), m_dayKey}, {QStringLiteral("provisionalIdle"), m_provisionalIdle}};
    if (m_current)
        object.insert(QStringLiteral("current"), m_current->toJson());
    if (m_lastEndedAt)
        object.insert(QStringLiteral("lastEndedAt"), JsonInstant::encode(*m_lastEndedAt));
    if (m_lastEnded)
        object.insert(QStringLiteral("lastEnded"), m_lastEnded->toJson());
    if (m_lastSampleUptime)
        object.insert(QStringLiteral("lastSampleUptime"), *m_lastSampleUptime);
    return object;
}

std::optional<WorkTracker> WorkTracker::fromJson(const QJsonObject& object)
{
    const QJsonValue dayKey = object.value(QStringLiteral("dayKey"));
    const auto provisionalIdle = decodeNumber(object.value(QStringLiteral("provisionalIdle")));
    const auto current = decodeOptionalMember<Session>(object, QStringLiteral("current"), decodeSession);
    const auto lastEndedAt
        = decodeOptionalMember<QDateTime>(object, QStringLiteral("lastEndedAt"), JsonInstant::decode);
    const auto lastEnded = decodeOptionalMember<Session>(object, QStringLiteral("lastEnded"), decodeSession);
    const auto lastSampleUptime
        = decodeOptionalMember<double>(object, QStringLiteral("lastSampleUptime"), decodeNumber);
    if (!dayKey.isString() || !provisionalIdle || !current || !lastEndedAt || !lastEnded || !lastSampleUptime)
        return std::nullopt;
    WorkTracker tracker;
    tracker.m_current = *current;
    tracker.m_dayKey = dayKey.toString();
    tracker.m_lastEndedAt = *lastEndedAt;
    tracker.m_lastEnded = *lastEnded;
    tracker.m_lastSampleUptime = *lastSampleUptime;
    tracker.m_provisionalIdle = *provisionalIdle;
    return tracker;
}

size_t qHash(const WorkTracker::Session& s, size_t seed)
{
    return qHashMulti(seed, s.id, s.day, s.startedAt, s.lastActiveAt, s.activeSeconds);
}

size_t qHash(const WorkTracker::Event& event, size_t seed)
{
    seed = qHashMulti(seed, event.index());
    return std::visit(
        [seed](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, WorkTracker::Started>)
                return qHashMulti(seed, e.session, hashOptional(e.awaySeconds));
            else if constexpr (std::is_same_v<E, WorkTracker::Resumed>)
                return qHash(e.session, seed);
            else
                return qHashMulti(seed, e.session, e.endedAt, int(e.reason));
        },
        event);
}

} // namespace ostrel
