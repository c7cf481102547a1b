#pragma once

#include "Platform/AudioInput.h"

#include <QByteArray>

#include <vector>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace platform {

// A record stream on the PulseAudio server's default source (PipeWire's Pulse server answers the
// same), in float samples at the source's own rate and channel count. The stream runs on
// libpulse's own thread, which calls the tap. Never starts a server.
class PulseAudioInput final : public AudioInput {
public:
    PulseAudioInput();
    // A stream on another source: "@DEFAULT_MONITOR@" hears what the default output plays.
    PulseAudioInput(QByteArray source, QByteArray streamName);
    ~PulseAudioInput() override;
    PulseAudioInput(const PulseAudioInput&) = delete;
    PulseAudioInput& operator=(const PulseAudioInput&) = delete;

    std::optional<ostrel::AudioFormat> format() override;
    std::optional<QString> start(const ostrel::AudioFormat& format, Tap tap) override;
    void stop() override;

    // Whether the server has a default source; false without a server.
    static bool hasDefaultSource();

private:
    static void readable(pa_stream* stream, size_t bytes, void* self);
    // Connects when not connected; false without a server. Called with the loop unlocked.
    bool connect();
    void disconnect();
    // Waits on the loop (locked by the caller) until `done` holds or the connection fails.
    bool waitUntil(const std::function<bool()>& done);
    std::optional<QString> serverError() const;

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    bool m_loopRunning = false;
    Tap m_tap;
    ostrel::AudioFormat m_format;
    std::vector<float> m_pending;
    QByteArray m_source = "@DEFAULT_SOURCE@";
    QByteArray m_streamName = "Microphone";
};

} // namespace platform
