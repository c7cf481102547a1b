#pragma once

#include "Platform/AudioFileWriter.h"

#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>

namespace platform {

// Writes raw float samples to the file, so tests can count them; `failWrites` makes writes fail,
// `failCreate` makes opening fail and `failFinish` makes closing the files opened after it fail;
// `finishedOn` and `createdOn` name the threads the last file was closed and created on; while
// `holdCreate` is locked, creating waits.
class FakeAudioEncoder final : public AudioEncoder {
public:
    std::unique_ptr<AudioFileWriter> create(
        const QString& path, const ostrel::AudioFormat& format, int bitRate) override;

    bool failCreate = false;
    bool failFinish = false;
    // Shared with every open file.
    std::shared_ptr<bool> failWrites = std::make_shared<bool>(false);
    std::shared_ptr<std::atomic<QThread*>> finishedOn = std::make_shared<std::atomic<QThread*>>(nullptr);
    std::shared_ptr<std::atomic<QThread*>> createdOn = std::make_shared<std::atomic<QThread*>>(nullptr);
    std::shared_ptr<std::mutex> holdCreate = std::make_shared<std::mutex>();
    int lastBitRate = 0;
};

} // namespace platform
