#include "Ostrel/Features/Meetings/MeetingDetector.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Meetings/MeetingRecorder.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/SystemAudioTap.h"

namespace ostrel {

MeetingDetector::MeetingDetector(AppModel& model, const MeetingRecorder& recorder, platform::SystemAudioTap& tap)
    : m_model(model)
    , m_recorder(recorder)
    , m_tap(tap)
{
    // A coarse timer lets the system fold the check into other wake-ups (5 s either way is fine).
    m_timer.setTimerType(Qt::CoarseTimer);
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { considerSuggesting(); });
    m_timer.start();
}

void MeetingDetector::considerSuggesting()
{
    // The cheap conditions first: the window title is read only when a call seems likely.
    if (!m_model.settings().meetingSuggestions || m_recorder.state.get().kind != MeetingRecorder::State::Kind::idle
        || !m_tap.microphoneInUseElsewhere())
        return;
    const std::optional<QString> name = m_recorder.currentMeetingApp();
    if (!name)
        return;
    const QDateTime now = m_model.clock().now();
    const auto last = m_lastSuggested.constFind(*name);
    if (last != m_lastSuggested.cend() && double(last->msecsTo(now)) / 1000.0 < quietSeconds)
        return;
    m_lastSuggested.insert(*name, now);
    m_model.peek = Peek {Peek::MeetingSuggestion {*name}};
}

} // namespace ostrel
