#include "Platform/VoiceRecorder.h"

#include "Platform/AudioCapture.h"
#include "Platform/AudioFanout.h"
#include "Platform/AudioFileWriter.h"
#include "Platform/WhenReady.h"

#include <QCoreApplication>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace platform {

namespace {

int bitRate(int channels)
{
    return channels < 2 ? 160'000 : 256'000;
}

// The file while a worker creates it: the audio waits in memory until it is open, then goes in
// first. Finishing waits for the creation, on the finishing worker.
class OpeningFile final : public AudioFileWriter {
public:
    // On the worker; the reason when the file could not be created.
    std::optional<QString> open(const std::function<std::unique_ptr<AudioFileWriter>()>& create)
    {
        std::unique_ptr<AudioFileWriter> file;
        std::optional<QString> failure;
        try {
            file = create();
        } catch (const std::runtime_error& error) {
            failure = QString::fromStdString(error.what());
        }
        const std::lock_guard guard(m_lock);
        m_error = failure;
        for (const ostrel::AudioBuffer& buffer : std::exchange(m_waiting, {})) {
            if (std::optional<QString> error = file ? file->write(buffer) : std::nullopt; error && !m_error)
                m_error = std::move(error);
        }
        m_file = std::move(file);
        m_opened = true;
        m_openedChanged.notify_all();
        return failure;
    }

    std::optional<QString> write(const ostrel::AudioBuffer& buffer) override
    {
        const std::lock_guard guard(m_lock);
        if (m_file)
            return m_file->write(buffer);
        if (!m_opened)
            m_waiting.push_back(buffer);
        return m_error;
    }

    std::optional<QString> finish() override
    {
        std::unique_lock guard(m_lock);
        m_openedChanged.wait(guard, [this] { return m_opened; });
        std::optional<QString> finished = m_file ? m_file->finish() : std::nullopt;
        return m_error ? m_error : finished;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_openedChanged;
    bool m_opened = false;
    std::vector<ostrel::AudioBuffer> m_waiting;
    std::unique_ptr<AudioFileWriter> m_file;
    std::optional<QString> m_error;
};

} // namespace

VoiceRecorder::VoiceRecorder(AudioCapture& capture, AudioEncoder& encoder)
    : m_capture(capture)
    , m_encoder(encoder)
{
}

VoiceRecorder::~VoiceRecorder()
{
    stop();
    // No longer than creating and finishing the files here would have taken.
    m_files.waitForDone();
}

void VoiceRecorder::start(const QString& url, Failed failed)
{
    if (m_url)
        return;
    m_capture.ensureRunning();
    const std::optional<ostrel::AudioFormat> format = m_capture.format();
    if (!format) {
        m_capture.stopIfIdle();
        throw AudioCapture::Failure::audio(QStringLiteral("The microphone has no format."));
    }
    auto file = std::make_shared<OpeningFile>();
    {
        AudioFanout& fanout = m_capture.fanout();
        const std::lock_guard guard(fanout.lock);
        fanout.file = file;
        fanout.writeError.reset();
        fanout.framesWritten = 0;
    }
    m_url = url;
    m_sampleRate = format->sampleRate;
    const QFuture<std::optional<QString>> opening
        = QtConcurrent::run(&m_files, [file, &encoder = m_encoder, url, format = *format] {
              return file->open([&] { return encoder.create(url, format, bitRate(format.channels)); });
          });
    whenReady(opening, &m_lifetime, [this, url, failed = std::move(failed)](const std::optional<QString>& failure) {
        if (!failure)
            return;
        if (m_url == url)
            stop();
        if (failed)
            failed(AudioCapture::Failure::audio(*failure).description());
    });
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
    whenReady(QtConcurrent::run(&m_files,
                  [file = std::move(file), writeError, url, seconds]() mutable -> std::optional<Recording> {
                      if (file) {
                          if (std::optional<QString> error = file->finish(); !writeError)
                              writeError = std::move(error);
                          file.reset();
                      }
                      if (!writeError && seconds > 0)
                          return Recording {url, seconds};
                      QFile::remove(url);
                      return std::nullopt;
                  }),
        QCoreApplication::instance(), [done = std::move(done)](const std::optional<Recording>& recording) {
            if (done)
                done(recording);
        });
}

} // namespace platform
