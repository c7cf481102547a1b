#pragma once

#include <QByteArray>

#include <memory>
#include <mutex>
#include <optional>

namespace ostrel {

struct AudioBuffer;
class PcmResampler;

// Collects one utterance as 16 kHz mono 16-bit samples for the remote speech service. Fed on the
// audio thread inside the capture's fan-out lock, taken on the main thread; its own lock keeps a
// late buffer and the taking apart.
class SpeechRecorder {
public:
    static constexpr int sampleRate = 16'000;
    // 29.5 s at 16 kHz, 2 bytes per sample: the longest audio the service accepts.
    static constexpr qsizetype maxBytes = 944'000;
    // A quarter of a second; anything shorter is no utterance.
    static constexpr qsizetype minimumBytes = 8'000;

    SpeechRecorder();
    ~SpeechRecorder();
    SpeechRecorder(const SpeechRecorder&) = delete;
    SpeechRecorder& operator=(const SpeechRecorder&) = delete;

    // Converts and keeps one buffer; ignored once the recording reached maxBytes, or when the
    // buffer's format cannot be converted.
    void feed(const AudioBuffer& buffer);
    // The recording as a WAV file when it is longer than minimumBytes; empties the recorder.
    std::optional<QByteArray> takeWAV();
    // 16 kHz samples as a WAV file, or none when they are no longer than minimumBytes.
    static std::optional<QByteArray> wav(const QByteArray& samples);

private:
    std::mutex m_lock;
    std::unique_ptr<PcmResampler> m_converter;
    QByteArray m_samples;
};

} // namespace ostrel
