#pragma once

#include "OstrelCore/Speech/AudioBuffer.h"

#include <QString>

#include <functional>
#include <optional>

namespace platform {

// The system's default microphone as one stream of float buffers. Each capture owns its own input.
class AudioInput {
public:
    // Called on the input's own thread with blocks of about `bufferFrames` frames.
    using Tap = std::function<void(const ostrel::AudioBuffer&)>;
    // Called once, on any thread, when a started input ends on its own: why.
    using Lost = std::function<void(const QString& reason)>;
    static constexpr int bufferFrames = 4096;

    virtual ~AudioInput() = default;

    // The default input's format right now; none when there is no input at all.
    virtual std::optional<ostrel::AudioFormat> format() = 0;
    // Why the system cannot say yet whether there is an input (it has not answered yet); none
    // once it has.
    virtual std::optional<QString> undecided() { return std::nullopt; }
    // Starts delivering buffers of `format` to `tap` and returns without waiting for the system;
    // the reason when it refuses at once, else `lost` hears it when the input ends on its own.
    virtual std::optional<QString> start(const ostrel::AudioFormat& format, Tap tap, Lost lost) = 0;
    // Stops delivering; no buffer reaches the tap, nor a reason `lost`, after it returns.
    virtual void stop() = 0;
};

} // namespace platform
