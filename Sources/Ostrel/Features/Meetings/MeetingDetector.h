#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTimer>

namespace platform {
class SystemAudioTap;
}

namespace ostrel {

class AppModel;
class MeetingRecorder;

// Offers once, through a notch message, to take notes when a call seems under way: the recorder
// is idle, another program records the microphone and a meeting application (or a web meeting)
// is in front. The same application is offered at most once every 30 minutes. Checks every 15 s
// on the main thread for the life of the recorder.
class MeetingDetector {
public:
    static constexpr int intervalMs = 15'000;
    static constexpr double quietSeconds = 1800;

    MeetingDetector(AppModel& model, const MeetingRecorder& recorder, platform::SystemAudioTap& tap);

    // One check; the timer runs it.
    void considerSuggesting();
    const QTimer& timer() const { return m_timer; }

private:
    AppModel& m_model;
    const MeetingRecorder& m_recorder;
    platform::SystemAudioTap& m_tap;
    // When each application (by display name) was last offered.
    QHash<QString, QDateTime> m_lastSuggested;
    QTimer m_timer;
};

} // namespace ostrel
