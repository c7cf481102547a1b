#pragma once

#include "OstrelCore/Speech/AudioBuffer.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace platform {

class AudioFanout;
class AudioInput;

// One owner's microphone: the input runs only while something is attached to its fan-out.
// Captures are never shared between owners; each has its own input on the default source.
// Used on the main thread; the tap runs on the input's thread.
class AudioCapture {
public:
    class Failure : public std::runtime_error {
    public:
        enum class Kind { audio, noInput };
        static Failure audio(const QString& detail);
        static Failure noInput();

        Kind kind() const { return m_kind; }
        QString description() const { return QString::fromStdString(what()); }

    private:
        Failure(Kind kind, const QString& description);
        Kind m_kind;
    };

    explicit AudioCapture(std::unique_ptr<AudioInput> input);
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    AudioFanout& fanout() const { return *m_fanout; }
    bool isRunning() const { return m_running; }
    // The format the input delivers while running, else the default input's format now.
    std::optional<ostrel::AudioFormat> format() const;

    // Called on the main thread with the level of every buffer, 0…1.
    std::function<void(float)> onLevel = [](float) {};
    // Called on the main thread when the running input ended on its own (the sound server lost
    // it or never took it), after the capture stopped and reported level 0.
    std::function<void(const Failure&)> onFailure = [](const Failure&) {};

    // Starts the input unless it runs; throws Failure.
    void ensureRunning();
    // Stops the input when no request, sink or file is attached, and reports level 0.
    void stopIfIdle();

private:
    std::shared_ptr<AudioFanout> m_fanout;
    // Expires with the capture, so levels still queued for the main thread are dropped.
    std::shared_ptr<int> m_lifetime;
    std::unique_ptr<AudioInput> m_input;
    std::optional<ostrel::AudioFormat> m_format;
    bool m_running = false;
    // Counts the starts, so that the end of an earlier run does not stop a later one.
    int m_run = 0;
};

} // namespace platform
