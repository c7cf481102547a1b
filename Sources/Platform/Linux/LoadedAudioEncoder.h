#pragma once

#include "Platform/AudioFileWriter.h"
#include "Platform/Linux/LoadableModule.h"

#include <QFuture>

#include <memory>
#include <mutex>

namespace platform {

// The AAC encoder from its module (FFmpeg's), loaded when the first file is created or, ahead of
// it, on a thread of its own once prepared.
class LoadedAudioEncoder final : public AudioEncoder {
public:
    // The module is the file `fileName`, found as LoadableModule finds it.
    LoadedAudioEncoder(QString fileName, QString buildTreePath);
    ~LoadedAudioEncoder() override;

    // Throws std::runtime_error with the reason when the module cannot be loaded.
    std::unique_ptr<AudioFileWriter> create(
        const QString& path, const ostrel::AudioFormat& format, int bitRate) override;
    void prepare() override;

private:
    // The encoder, loaded on the first call; none when the module cannot be loaded.
    AudioEncoder* loaded();

    LoadableModule m_module;
    std::mutex m_lock;
    std::unique_ptr<AudioEncoder> m_encoder;
    // Started from the owner's thread only.
    QFuture<void> m_preparing;
};

} // namespace platform
