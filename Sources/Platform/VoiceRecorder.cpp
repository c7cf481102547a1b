#include "Platform/VoiceRecorder.h"

#include "Platform/AudioCapture.h"
#include "Platform/AudioFanout.h"
#include "Platform/AudioFileWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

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

void VoiceRecorder::stop(Stopped done)
{
    if (!m_url)
        return;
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
    const QString url = *std::exchange(m_url, std::nullopt);
    m_capture.stopIfIdle();
    const double seconds = m_sampleRate > 0 ? double(frames) / double(m_sampleRate) : 0;
    // Finishing writes the file's trailer: on a worker, so neither the audio thread nor the main
    // thread waits on the disk.
    QtConcurrent::run([file = std::move(file), writeError, url, seconds]() mutable -> std::optional<Recording> {
        if (file) {
            if (std::optional<QString> error = file->finish(); !writeError)
                writeError = std::move(error);
            file.reset();
        }
        if (!writeError && seconds > 0)
            return Recording {url, seconds};
        QFile::remove(url);
        return std::nullopt;
    }).then(QCoreApplication::instance(), [done = std::move(done)](const std::optional<Recording>& recording) {
        if (done)
            done(recording);
    });
}

} // namespace platform
