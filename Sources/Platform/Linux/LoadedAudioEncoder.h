#pragma once

#include "Platform/AudioFileWriter.h"
#include "Platform/Linux/LoadableModule.h"

#include <memory>
#include <mutex>

namespace platform {

// The AAC encoder from its module (FFmpeg's), loaded when the first file is created.
class LoadedAudioEncoder final : public AudioEncoder {
public:
    // The module is the file `fileName`, found as LoadableModule finds it.
    LoadedAudioEncoder(QString fileName, QString buildTreePath);

    // Throws std::runtime_error with the reason when the module cannot be loaded.
    std::unique_ptr<AudioFileWriter> create(
        const QString& path, const ostrel::AudioFormat& format, int bitRate) override;

private:
    LoadableModule m_module;
    std::mutex m_lock;
    std::unique_ptr<AudioEncoder> m_encoder;
};

} // namespace platform
