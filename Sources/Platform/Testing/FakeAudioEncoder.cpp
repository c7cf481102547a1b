#include "Platform/Testing/FakeAudioEncoder.h"

#include <QFile>

#include <stdexcept>

namespace platform {

namespace {

class RawFile final : public AudioFileWriter {
public:
    RawFile(const QString& path, std::shared_ptr<bool> fail, bool failFinish,
        std::shared_ptr<std::atomic<QThread*>> finishedOn)
        : m_file(path)
        , m_fail(std::move(fail))
        , m_failFinish(failFinish)
        , m_finishedOn(std::move(finishedOn))
    {
        if (!m_file.open(QIODevice::WriteOnly))
            throw std::runtime_error(m_file.errorString().toStdString());
    }

    std::optional<QString> write(const ostrel::AudioBuffer& buffer) override
    {
        if (*m_fail)
            return QStringLiteral("The disk is full.");
        m_file.write(
            reinterpret_cast<const char*>(buffer.samples.data()), qint64(buffer.samples.size() * sizeof(float)));
        return std::nullopt;
    }

    std::optional<QString> finish() override
    {
        m_file.close();
        *m_finishedOn = QThread::currentThread();
        return m_failFinish ? std::optional(QStringLiteral("The disk is full.")) : std::nullopt;
    }

private:
    QFile m_file;
    std::shared_ptr<bool> m_fail;
    bool m_failFinish;
    std::shared_ptr<std::atomic<QThread*>> m_finishedOn;
};

} // namespace

std::unique_ptr<AudioFileWriter> FakeAudioEncoder::create(const QString& path, const ostrel::AudioFormat&, int bitRate)
{
    const std::lock_guard held(*holdCreate);
    *createdOn = QThread::currentThread();
    if (failCreate)
        throw std::runtime_error("The file can't be created.");
    lastBitRate = bitRate;
    return std::make_unique<RawFile>(path, failWrites, failFinish, finishedOn);
}

} // namespace platform
