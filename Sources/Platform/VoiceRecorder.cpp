#include "Platform/VoiceRecorder.h"

#include "Platform/AudioCapture.h"
#include "Platform/AudioFanout.h"
#include "Platform/AudioFileWriter.h"

#include <QFile>

namespace platform {

namespace {

int bitRate(int channels)
{
    return channels < 2 ? 160'000 : 256'000;
}

} // namespace

VoiceRecorder::VoiceRecorder(AudioCapture& capture, AudioEncoder& encoder)
    : m_capture(capture)
    , m_encoder(encoder)
{
}

VoiceRecorder::~VoiceRecorder()
{
    stop();
}

void VoiceRecorder::start(const QString& url)
{
    if (m_url)
        return;
    m_capture.ensureRunning();
    const std::optional<ostrel::AudioFormat> format = m_capture.format();
    std::shared_ptr<AudioFileWriter> file;
    try {
        if (!format)
            throw std::runtime_error("The microphone has no format.");
        file = m_encoder.create(url, *format, bitRate(format->channels));
    } catch (const std::runtime_error& error) {
        m_capture.stopIfIdle();
        throw AudioCapture::Failure::audio(QString::fromStdString(error.what()));
    }
    {
        AudioFanout& fanout = m_capture.fanout();
        const std::lock_guard guard(fanout.lock);
        fanout.file = std::move(file);
        fanout.writeError.reset();
        fanout.framesWritten = 0;
    }
    m_url = url;
    m_sampleRate = format->sampleRate;
}

std::optional<VoiceRecorder::Recording> VoiceRecorder::stop()
{
    if (!m_url)
        return std::nullopt;
    std::shared_ptr<AudioFileWriter> file;
    std::optional<QString> writeError;
    qint64 frames = 0;
    {
        AudioFanout& fanout = m_capture.fanout();
        const std::lock_guard guard(fanout.lock);
        writeError = fanout.writeError;
        frames = fanout.framesWritten;
        file = std::move(fanout.file);
    }
    // Finishing writes the file's trailer; outside the lock, so the audio thread never waits on it.
    if (file) {
        if (std::optional<QString> error = file->finish(); !writeError)
            writeError = std::move(error);
        file.reset();
    }
    const QString url = *std::exchange(m_url, std::nullopt);
    m_capture.stopIfIdle();
    if (!writeError && frames > 0 && m_sampleRate > 0)
        return Recording {url, double(frames) / double(m_sampleRate)};
    QFile::remove(url);
    return std::nullopt;
}

} // namespace platform
