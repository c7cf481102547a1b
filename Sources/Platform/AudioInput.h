#pragma once

#include "OstrelCore/Services/Speech/AudioBuffer.h"

#include <QString>

#include <functional>
#include <optional>

namespace platform {

// The system's default microphone as one stream of float buffers. Each capture owns its own input.
class AudioInput {
public:
    // Called on the input's own thread with blocks of about `bufferFrames` frames.
    using Tap = std::function<void(const ostrel::AudioBuffer&)>;
    static constexpr int bufferFrames = 4096;

    virtual ~AudioInput() = default;

    // The default input's format right now; none when there is no input at all.
    virtual std::optional<ostrel::AudioFormat> format() = 0;
    // Starts delivering buffers of `format` to `tap`; the reason when the system refuses.
    virtual std::optional<QString> start(const ostrel::AudioFormat& format, Tap tap) = 0;
    // Stops delivering; no buffer reaches the tap after it returns.
    virtual void stop() = 0;
};

} // namespace platform
