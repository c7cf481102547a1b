#pragma once

#include "OstrelCore/Speech/AudioBuffer.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

struct sf_private_tag;

namespace ostrel {
class PcmResampler;
}

namespace platform {

// One track of a meeting recording: 16 kHz mono 16-bit little-endian PCM in a CAF file whose
// frame 0 stands for `origin`. Buffers of any format are resampled (the resampler keeps its state
// between writes, so a stream cut into buffers converts as one piece) and a gap of more than half
// a second against the wall clock is filled with silence, so the tracks of one recording share one
// time line. Fed from one audio thread; the file is complete once the writer is destroyed.
class TrackWriter {
public:
    static constexpr int sampleRate = 16'000;
    using Clock = std::function<QDateTime()>;

    // Throws std::runtime_error with the reason when the file cannot be created.
    TrackWriter(const QString& path, const QDateTime& origin, Clock now = &QDateTime::currentDateTimeUtc);
    ~TrackWriter();
    TrackWriter(const TrackWriter&) = delete;
    TrackWriter& operator=(const TrackWriter&) = delete;

    const QString& path() const { return m_path; }
    const QDateTime& origin() const { return m_origin; }

    // Never fails to its caller: audio that cannot be converted or written is dropped.
    void write(const ostrel::AudioBuffer& buffer);
    // Frames counted so far, the silence included; audio the file refused counts too.
    qint64 framesWritten() const;
    double seconds() const { return double(framesWritten()) / sampleRate; }

private:
    void writeSilence(qint64 frames);

    const QString m_path;
    const QDateTime m_origin;
    const Clock m_now;
    mutable std::mutex m_lock;
    sf_private_tag* m_file = nullptr;
    std::unique_ptr<ostrel::PcmResampler> m_resampler;
    qint64 m_frames = 0;
};

} // namespace platform
