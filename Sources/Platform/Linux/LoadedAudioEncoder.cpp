#include "Platform/Linux/LoadedAudioEncoder.h"

#include "Platform/BackgroundPool.h"

#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>
#include <utility>

namespace platform {

LoadedAudioEncoder::LoadedAudioEncoder(QString fileName, QString buildTreePath)
    : m_module(std::move(fileName), std::move(buildTreePath))
{
}

LoadedAudioEncoder::~LoadedAudioEncoder()
{
    m_preparing.waitForFinished();
}

AudioEncoder* LoadedAudioEncoder::loaded()
{
    const std::lock_guard lock(m_lock);
    if (!m_encoder)
        m_encoder = m_module.create<AudioEncoder>("tavrinCreateAudioEncoder");
    return m_encoder.get();
}

void LoadedAudioEncoder::prepare()
{
    // Loading the module and the libraries it needs takes a second on a busy machine.
    if (m_preparing.isValid())
        return;
    m_preparing = QtConcurrent::run(backgroundPool(), [this] { loaded(); });
}

std::unique_ptr<AudioFileWriter> LoadedAudioEncoder::create(
    const QString& path, const ostrel::AudioFormat& format, int bitRate)
{
    AudioEncoder* encoder = loaded();
    if (!encoder)
        throw std::runtime_error(("The audio encoder could not be loaded: " + m_module.error()).toStdString());
    return encoder->create(path, format, bitRate);
}

} // namespace platform
