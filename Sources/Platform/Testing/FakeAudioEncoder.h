#pragma once

#include "Platform/AudioFileWriter.h"

namespace platform {

// Writes raw float samples to the file, so tests can count them; `failWrites` makes writes fail,
// `failCreate` makes opening fail and `failFinish` makes closing the files opened after it fail.
class FakeAudioEncoder final : public AudioEncoder {
public:
    std::unique_ptr<AudioFileWriter> create(
        const QString& path, const ostrel::AudioFormat& format, int bitRate) override;

    bool failCreate = false;
    bool failFinish = false;
    // Shared with every open file.
    std::shared_ptr<bool> failWrites = std::make_shared<bool>(false);
    int lastBitRate = 0;
};

} // namespace platform
