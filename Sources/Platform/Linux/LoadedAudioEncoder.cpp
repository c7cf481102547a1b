#include "Platform/Linux/LoadedAudioEncoder.h"

#include <stdexcept>

namespace platform {

LoadedAudioEncoder::LoadedAudioEncoder(QString fileName, QString buildTreePath)
    : m_module(std::move(fileName), std::move(buildTreePath))
{
}

std::unique_ptr<AudioFileWriter> LoadedAudioEncoder::create(
    const QString& path, const ostrel::AudioFormat& format, int bitRate)
{
    AudioEncoder* encoder = nullptr;
    {
        const std::lock_guard lock(m_lock);
        if (!m_encoder)
            m_encoder = m_module.create<AudioEncoder>("tavrinCreateAudioEncoder");
        encoder = m_encoder.get();
    }
    if (!encoder)
        throw std::runtime_error(("The audio encoder could not be loaded: " + m_module.error()).toStdString());
    return encoder->create(path, format, bitRate);
}

} // namespace platform
