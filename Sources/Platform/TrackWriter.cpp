#include "Platform/TrackWriter.h"

#include "OstrelCore/Speech/PcmResampler.h"

#include <QFile>

#include <sndfile.h>

#include <stdexcept>
#include <vector>

namespace platform {

namespace {

// Gaps up to this many frames (half a second) are jitter, not silence.
constexpr qint64 largestIgnoredGap = TrackWriter::sampleRate / 2;
// Silence goes out a second at a time.
constexpr qint64 silenceBlock = TrackWriter::sampleRate;

} // namespace

TrackWriter::TrackWriter(const QString& path, const QDateTime& origin, Clock now)
    : m_path(path)
    , m_origin(origin)
    , m_now(std::move(now))
{
    SF_INFO info {};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_CAF | SF_FORMAT_PCM_16 | SF_ENDIAN_LITTLE;
    m_file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!m_file)
        throw std::runtime_error(sf_strerror(nullptr));
    // The header follows every write, so the file reads whole while it is still open (the notes
    // are transcribed before the writer goes) and after a crash.
    sf_command(m_file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
}

TrackWriter::~TrackWriter()
{
    sf_close(m_file);
}

qint64 TrackWriter::framesWritten() const
{
    const std::lock_guard guard(m_lock);
    return m_frames;
}

void TrackWriter::write(const ostrel::AudioBuffer& buffer)
{
    if (!buffer.format.isUsable() || buffer.frames() == 0)
        return;
    const std::lock_guard guard(m_lock);
    // A new input format (another device, another rate) gets a new resampler; what the old one
    // held back is dropped with it.
    if (!m_resampler || m_resampler->input() != buffer.format)
        m_resampler = std::make_unique<ostrel::PcmResampler>(buffer.format, sampleRate);
    const std::vector<std::int16_t> converted = m_resampler->convert(buffer);
    if (converted.empty())
        return;
    const qint64 expected = m_origin.msecsTo(m_now()) * sampleRate / 1000;
    const qint64 gap = expected - qint64(converted.size()) - m_frames;
    if (gap > largestIgnoredGap)
        writeSilence(gap);
    sf_write_short(m_file, converted.data(), sf_count_t(converted.size()));
    m_frames += qint64(converted.size());
}

void TrackWriter::writeSilence(qint64 frames)
{
    const std::vector<std::int16_t> zeros(std::size_t(std::min(frames, silenceBlock)), 0);
    while (frames > 0) {
        const sf_count_t block = sf_count_t(std::min(frames, silenceBlock));
        if (sf_write_short(m_file, zeros.data(), block) != block)
            return;
        m_frames += block;
        frames -= block;
    }
}

} // namespace platform
