#pragma once

#include "Platform/AudioInput.h"

#include <QByteArray>

#include <memory>
#include <vector>

struct pa_stream;
struct pa_time_event;

namespace platform {

class PulseConnection;

// A record stream on the PulseAudio server (PipeWire's Pulse server answers the same), in float
// samples at the source's own rate and channel count, on the application's one connection. No
// call waits for the server: a start sends the stream and returns, and a server that does not
// take it within a time limit, or loses it, ends it with its reason. The stream runs on libpulse's
// own thread, which calls the tap.
class PulseAudioInput final : public AudioInput {
public:
    enum class Source {
        // The default input, unless it is only an output's monitor: that is never a microphone.
        microphone,
        // What the default output plays.
        outputMonitor,
    };

    explicit PulseAudioInput(std::shared_ptr<PulseConnection> connection, Source source = Source::microphone,
        QByteArray streamName = "Microphone");
    ~PulseAudioInput() override;
    PulseAudioInput(const PulseAudioInput&) = delete;
    PulseAudioInput& operator=(const PulseAudioInput&) = delete;

    std::optional<ostrel::AudioFormat> format() override;
    std::optional<QString> undecided() override;
    std::optional<QString> start(const ostrel::AudioFormat& format, Tap tap, Lost lost) override;
    void stop() override;

    // Waits until the server took the stream started last, or ended it, and gives the reason when
    // it did not take it. Only off the UI thread.
    std::optional<QString> awaitStarted();

private:
    static void readable(pa_stream* stream, size_t bytes, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    // Under the loop's lock: ends the stream, and tells its owner why when `reason` is given.
    void end(const std::optional<QString>& reason);

    std::shared_ptr<PulseConnection> m_connection;
    Source m_source;
    QByteArray m_streamName;
    // Under the loop's lock.
    pa_stream* m_stream = nullptr;
    pa_time_event* m_deadline = nullptr;
    Tap m_tap;
    Lost m_lost;
    std::optional<QString> m_ended;
    ostrel::AudioFormat m_format;
    std::vector<float> m_pending;
};

} // namespace platform
