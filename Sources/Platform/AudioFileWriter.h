#pragma once

#include "OstrelCore/Speech/AudioBuffer.h"

#include <QString>

#include <optional>

namespace platform {

// A compressed audio file being written; it is complete once `finish()` succeeded (a writer
// destroyed unfinished finishes quietly).
class AudioFileWriter {
public:
    virtual ~AudioFileWriter() = default;
    // Appends one buffer of the file's format; the reason when it could not be written.
    virtual std::optional<QString> write(const ostrel::AudioBuffer& buffer) = 0;
    // Writes what is still buffered and closes the file; the reason when the file is unplayable.
    virtual std::optional<QString> finish() = 0;
};

// Opens audio files for writing: AAC in an MPEG-4 (.m4a) container.
class AudioEncoder {
public:
    virtual ~AudioEncoder() = default;
    // A new file at `path` for buffers of `format`, at `bitRate` bits per second; throws
    // std::runtime_error with the reason when it cannot be created.
    virtual std::unique_ptr<AudioFileWriter> create(const QString& path, const ostrel::AudioFormat& format, int bitRate)
        = 0;
    // Begins, in the background, what the first `create` would otherwise load on the calling
    // thread; a later `create` waits only for what is still loading.
    virtual void prepare() { }
};

} // namespace platform
