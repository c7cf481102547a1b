#pragma once

#include "Platform/AudioFileWriter.h"

namespace platform {

// AAC in an MPEG-4 audio file (.m4a), with FFmpeg's own AAC encoder.
class FFmpegAudioEncoder final : public AudioEncoder {
public:
    std::unique_ptr<AudioFileWriter> create(
        const QString& path, const ostrel::AudioFormat& format, int bitRate) override;
};

} // namespace platform
