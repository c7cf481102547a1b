#pragma once

#include "Observation/Observable.h"
#include "Ostrel/Features/Prompter/PrompterSpeed.h"
#include "OstrelCore/Scripts/Script.h"
#include "OstrelCore/Scripts/ScriptFollower.h"
#include "OstrelCore/Support/DelayedSteps.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class AudioCapture;
class PlatformServices;
class SpeechListener;
class VoiceRecorder;
} // namespace platform

namespace ostrel {

class OstrelClock;

// One teleprompter run: the 3-2-1 countdown, then auto-scroll by the clock or voice following,
// a manual scroll that wins until the reader moves on, the microphone level, an optional voice
// recording with a sync clap, and short notices. Main thread only. Auto-scroll runs no timer:
// the offset is a function of the clock that the view samples on every frame.
class PrompterSession final {
public:
    static constexpr int countdownStart = 3;
    static constexpr double minimumFontSize = 16;
    static constexpr double maximumFontSize = 48;
    static constexpr double fontStep = 3;

    PrompterSession(
        Script script, platform::PlatformServices& platform, const OstrelClock& clock, DelayedSteps& delays);
    ~PrompterSession();
    PrompterSession(const PrompterSession&) = delete;
    PrompterSession& operator=(const PrompterSession&) = delete;

    const Script& script() const { return m_script; }
    const QList<ScriptWord>& words() const { return m_words; }
    // Reading it records a dependency on the reader's place.
    const ScriptFollower& follower() const;

    PrompterSpeed speed() const { return m_speed.get(); }
    double fontSize() const { return m_fontSize.get(); }
    // Both fold the running auto-scroll stretch in first, so the text goes on from where it stands
    // at the new rate; this happens on every assignment, also of the value already held.
    void setSpeed(PrompterSpeed speed);
    void setFontSize(double points);

    viewkit::Observable<bool> followVoice {false};
    viewkit::Observable<bool> playing {false};
    viewkit::Observable<std::optional<int>> countdown;
    viewkit::Observable<std::optional<QString>> message;
    viewkit::Observable<float> level {0};
    // The auto-scroll offset at `playStartedAt`, or the offset itself while stopped.
    viewkit::Observable<double> accumulatedOffset {0};
    viewkit::Observable<std::optional<QDateTime>> playStartedAt;
    // Written by the view: the laid-out text's height and the current word's top edge in it.
    viewkit::Observable<double> contentHeight {0};
    viewkit::Observable<double> currentWordY {0};
    // A manual offset that wins while following the voice, until the follower moves.
    viewkit::Observable<std::optional<double>> scrollOverride;
    viewkit::Observable<std::optional<QDateTime>> recordingStartedAt;
    viewkit::Observable<bool> clapFlash {false};

    // Set by the creator before the countdown starts.
    bool playSyncClap = true;
    // A new ".m4a" location for a recording; throws OstrelError when none can be given.
    std::function<QString()> makeRecordingURL;
    std::function<void(const QString& url, double seconds)> onRecordingFinished = [](const QString&, double) {};

    // The largest offset: the last line stops 1.6 font sizes below the top.
    double limit() const;
    double autoOffset(const QDateTime& at) const;
    // Puts the current word 1.45 font sizes below the top.
    double voiceOffset() const;
    // What the view moves the text up by at `at`.
    double shownOffset(const QDateTime& at) const;
    // 0…1: the follower's share of the words, or the auto-scroll offset's share of the limit.
    double progress() const;
    // Whether the text moves with the clock (the view's frame timeline runs only then).
    bool isAutoScrolling() const { return playing.get() && !followVoice.get(); }

    void tickCountdown();
    // Cancels a pending countdown and counts down from 3 again.
    void startCountdown();
    void play();
    void pause();
    void togglePlay();
    void restart();
    void jump(qsizetype wordIndex);
    // Positive moves further into the script.
    void scroll(double points);
    void setFollowVoice(bool on);
    void toggleRecording();
    // Shows `text` for 5 s unless something replaces it meanwhile.
    void showMessage(const QString& text);
    void end();

private:
    // Auto-scroll goes on from where it stands now: the running stretch becomes the base offset.
    void foldRunningStretch();
    void startListening();
    // Voice following cannot go on: `reason` shows and the text scrolls by time from where it stands.
    void scrollByTimeInstead(const QString& reason);
    void finishRecording();
    // The microphone stopped on its own: recording and voice following end, saying why.
    void microphoneLost(const QString& reason);
    void scheduleClap(const QDateTime& recordingStart);
    platform::SpeechListener& listener();
    platform::VoiceRecorder& recorder();
    std::weak_ptr<int> lifetime() const { return m_lifetime; }

    platform::PlatformServices& m_platform;
    const OstrelClock& m_clock;
    DelayedSteps& m_delays;
    const Script m_script;
    const QList<ScriptWord> m_words;
    ScriptFollower m_follower;
    // Notifies the follower's readers when the reader's place changes.
    viewkit::Observable<qsizetype> m_position {0};
    viewkit::Observable<PrompterSpeed> m_speed {PrompterSpeed::normal};
    viewkit::Observable<double> m_fontSize {26};
    DelayedSteps::Handle m_countdownWork;
    std::unique_ptr<platform::AudioCapture> m_capture;
    std::unique_ptr<platform::SpeechListener> m_listener;
    std::unique_ptr<platform::VoiceRecorder> m_recorder;
    // Delayed steps hold this weakly and do nothing once the session is gone.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

// The recognition hints for a script: its words without surrounding punctuation, longer than three
// characters, each once.
QStringList prompterHints(const QList<ScriptWord>& words);

} // namespace ostrel
