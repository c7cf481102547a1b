#include "Ostrel/Features/Prompter/PrompterSession.h"

#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Scripts/ScriptText.h"
#include "OstrelCore/Speech/SyncClap.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/Graphemes.h"
#include "Platform/AudioCapture.h"
#include "Platform/AudioInput.h"
#include "Platform/Microphone.h"
#include "Platform/PlatformServices.h"
#include "Platform/SpeechListener.h"
#include "Platform/SystemSound.h"
#include "Platform/VoiceRecorder.h"

#include <QSet>

#include <algorithm>

namespace ostrel {

namespace {

constexpr double limitLines = 1.6;
constexpr double currentWordLines = 1.45;
constexpr double countdownTick = 1.0;
constexpr double messageSeconds = 5.0;
constexpr double clapDelay = 0.7;
constexpr double flashSeconds = 0.6;

// Runs `step` later only while the session that asked still exists.
std::function<void()> whileAlive(std::weak_ptr<int> lifetime, std::function<void()> step)
{
    return [lifetime = std::move(lifetime), step = std::move(step)] {
        if (!lifetime.expired())
            step();
    };
}

QString trimmedOfPunctuation(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from).isPunct())
        ++from;
    while (to > from && text.at(to - 1).isPunct())
        --to;
    return text.mid(from, to - from);
}

} // namespace

QStringList prompterHints(const QList<ScriptWord>& words)
{
    QStringList hints;
    QSet<QString> seen;
    for (const ScriptWord& word : words) {
        const QString hint = trimmedOfPunctuation(word.display);
        if (Graphemes::count(hint) > 3 && !seen.contains(hint)) {
            seen.insert(hint);
            hints << hint;
        }
    }
    return hints;
}

PrompterSession::PrompterSession(
    Script script, platform::PlatformServices& platform, const OstrelClock& clock, DelayedSteps& delays)
    : makeRecordingURL([]() -> QString { throw OstrelError::invalid(QStringLiteral("Recording isn't available.")); })
    , m_platform(platform)
    , m_clock(clock)
    , m_delays(delays)
    , m_script(std::move(script))
    , m_words(ScriptText::words(m_script.body))
    , m_follower(m_words)
    , m_capture(std::make_unique<platform::AudioCapture>(platform.microphone().makeInput()))
{
    // The capture delivers levels on the main thread and dies with the session.
    m_capture->onLevel = [this](float value) { level = value; };
    m_capture->onFailure
        = [this](const platform::AudioCapture::Failure& failure) { microphoneLost(failure.description()); };
    // The record button's first press would otherwise load the encoder on this thread.
    platform.audioEncoder().prepare();
}

PrompterSession::~PrompterSession() = default;

const ScriptFollower& PrompterSession::follower() const
{
    m_position.get();
    return m_follower;
}

void PrompterSession::foldRunningStretch()
{
    if (playing.untracked() && !followVoice.untracked()) {
        const QDateTime now = m_clock.now();
        accumulatedOffset = autoOffset(now);
        playStartedAt = now;
    }
}

void PrompterSession::setSpeed(PrompterSpeed value)
{
    foldRunningStretch();
    m_speed = value;
}

void PrompterSession::setFontSize(double points)
{
    foldRunningStretch();
    m_fontSize = points;
}

double PrompterSession::limit() const
{
    return std::max(0.0, contentHeight.get() - limitLines * fontSize());
}

double PrompterSession::autoOffset(const QDateTime& at) const
{
    const std::optional<QDateTime>& started = playStartedAt.get();
    const double seconds = started ? started->msecsTo(at) / 1000.0 : 0;
    const double offset = accumulatedOffset.get() + seconds * pointsPerSecond(speed(), fontSize());
    return std::min(limit(), std::max(0.0, offset));
}

double PrompterSession::voiceOffset() const
{
    return std::min(limit(), std::max(0.0, currentWordY.get() - currentWordLines * fontSize()));
}

double PrompterSession::shownOffset(const QDateTime& at) const
{
    if (followVoice.get())
        return scrollOverride.get().value_or(voiceOffset());
    return autoOffset(at);
}

double PrompterSession::progress() const
{
    if (followVoice.get())
        return m_words.isEmpty() ? 0 : double(follower().position()) / double(m_words.size());
    if (contentHeight.get() <= limitLines * fontSize())
        return 0;
    return autoOffset(m_clock.now()) / limit();
}

void PrompterSession::tickCountdown()
{
    m_countdownWork = m_delays.after(countdownTick, whileAlive(lifetime(), [this] {
        const std::optional<int> left = countdown.untracked();
        if (!left)
            return;
        if (*left <= 1) {
            countdown = std::nullopt;
            play();
        } else {
            countdown = *left - 1;
            tickCountdown();
        }
    }));
}

void PrompterSession::startCountdown()
{
    m_countdownWork.cancel();
    countdown = countdownStart;
    tickCountdown();
}

void PrompterSession::play()
{
    if (playing.untracked())
        return;
    playing = true;
    if (followVoice.untracked())
        startListening();
    else
        playStartedAt = m_clock.now();
}

void PrompterSession::pause()
{
    m_countdownWork.cancel();
    countdown = std::nullopt;
    if (!playing.untracked())
        return;
    playing = false;
    accumulatedOffset = autoOffset(m_clock.now());
    playStartedAt = std::nullopt;
    if (m_listener)
        m_listener->stop();
}

void PrompterSession::togglePlay()
{
    if (countdown.untracked()) {
        m_countdownWork.cancel();
        countdown = std::nullopt;
        play();
    } else if (playing.untracked()) {
        pause();
    } else {
        play();
    }
}

void PrompterSession::restart()
{
    pause();
    accumulatedOffset = 0;
    scrollOverride = std::nullopt;
    m_follower = ScriptFollower(m_words);
    m_position = 0;
    startCountdown();
}

void PrompterSession::jump(qsizetype wordIndex)
{
    if (!followVoice.untracked())
        return;
    m_follower.jump(wordIndex);
    m_position = m_follower.position();
    scrollOverride = std::nullopt;
}

void PrompterSession::scroll(double points)
{
    if (followVoice.untracked()) {
        const double from = scrollOverride.untracked().value_or(voiceOffset());
        scrollOverride = std::min(limit(), std::max(0.0, from + points));
        return;
    }
    const QDateTime now = m_clock.now();
    accumulatedOffset = std::min(limit(), std::max(0.0, autoOffset(now) + points));
    if (playing.untracked())
        playStartedAt = now;
}

void PrompterSession::setFollowVoice(bool on)
{
    if (on == followVoice.untracked())
        return;
    const bool wasPlaying = playing.untracked();
    pause();
    if (on) {
        if (!platform::SpeechListener::requestAccess(m_platform.speechEngine(), m_platform.microphone())) {
            // Nothing on Linux switches access off: the speech model or the sound input is missing.
            message = m_platform.speechEngine().isAvailable() ? QString::fromUtf8(platform::Microphone::missing)
                                                              : platform::SpeechListener::Failure().description();
            return;
        }
        message = std::nullopt;
        followVoice = true;
    } else {
        followVoice = false;
        scrollOverride = std::nullopt;
        message = std::nullopt;
    }
    if (wasPlaying)
        play();
}

void PrompterSession::startListening()
{
    try {
        listener().start(prompterHints(m_words));
        message = std::nullopt;
    } catch (const platform::SpeechListener::Failure& failure) {
        scrollByTimeInstead(failure.description());
    } catch (const platform::AudioCapture::Failure& failure) {
        scrollByTimeInstead(failure.description());
    }
}

void PrompterSession::scrollByTimeInstead(const QString& reason)
{
    message = reason;
    followVoice = false;
    if (playing.untracked())
        playStartedAt = m_clock.now();
}

void PrompterSession::microphoneLost(const QString& reason)
{
    // What was recorded until then is kept, as at a stop.
    if (recordingStartedAt.untracked()) {
        finishRecording();
        message = reason;
    }
    if (m_listener && m_listener->isListening()) {
        m_listener->stop();
        scrollByTimeInstead(reason);
    }
}

platform::SpeechListener& PrompterSession::listener()
{
    if (!m_listener) {
        m_listener = std::make_unique<platform::SpeechListener>(*m_capture, m_platform.speechEngine());
        // The listener dies with the session, so its callbacks never outlive it.
        m_listener->onTranscript = [this](const QString& transcript) {
            const qsizetype before = m_follower.position();
            m_follower.update(transcript);
            m_position = m_follower.position();
            if (m_follower.position() != before)
                scrollOverride = std::nullopt;
        };
        m_listener->onSessionRestart = [this] { m_follower.resetTranscript(); };
        m_listener->onFailure = [this](const QString& reason) { scrollByTimeInstead(reason); };
    }
    return *m_listener;
}

platform::VoiceRecorder& PrompterSession::recorder()
{
    if (!m_recorder)
        m_recorder = std::make_unique<platform::VoiceRecorder>(*m_capture, m_platform.audioEncoder());
    return *m_recorder;
}

void PrompterSession::toggleRecording()
{
    if (recordingStartedAt.untracked()) {
        finishRecording();
        return;
    }
    if (!m_platform.microphone().requestAccess()) {
        message = QString::fromUtf8(platform::Microphone::missing);
        return;
    }
    try {
        // The recorder, and so this session, lives when a failure to create the file arrives.
        recorder().start(makeRecordingURL(), [this](const QString& failure) {
            recordingStartedAt = std::nullopt;
            message = failure;
        });
    } catch (const OstrelError& error) {
        message = error.errorDescription();
        return;
    } catch (const platform::AudioCapture::Failure& failure) {
        message = failure.description();
        return;
    }
    const QDateTime started = m_clock.now();
    recordingStartedAt = started;
    message = std::nullopt;
    if (playSyncClap)
        scheduleClap(started);
}

void PrompterSession::finishRecording()
{
    recordingStartedAt = std::nullopt;
    // Handed on once the file is complete on disk, even when the session has ended by then.
    recorder().stop(
        [finished = onRecordingFinished](const std::optional<platform::VoiceRecorder::Recording>& recording) {
            if (recording)
                finished(recording->url, recording->seconds);
        });
}

void PrompterSession::scheduleClap(const QDateTime& recordingStart)
{
    // Not cancellable: when it runs it checks that the same recording still runs.
    static_cast<void>(m_delays.after(clapDelay, whileAlive(lifetime(), [this, recordingStart] {
        if (recordingStartedAt.untracked() != recordingStart)
            return;
        const std::vector<std::int16_t> samples = SyncClap::samples(SyncClap::sampleRate);
        const QByteArray pcm(
            reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * sizeof(std::int16_t)));
        // Without a player there is no sound and no message; the flash still shows.
        static_cast<void>(m_platform.systemSound().playPcm(pcm, SyncClap::sampleRate));
        clapFlash = true;
        static_cast<void>(m_delays.after(flashSeconds, whileAlive(lifetime(), [this] { clapFlash = false; })));
    })));
}

void PrompterSession::showMessage(const QString& text)
{
    message = text;
    static_cast<void>(m_delays.after(messageSeconds, whileAlive(lifetime(), [this, text] {
        if (message.untracked() == text)
            message = std::nullopt;
    })));
}

void PrompterSession::end()
{
    pause();
    if (recordingStartedAt.untracked())
        finishRecording();
}

} // namespace ostrel
