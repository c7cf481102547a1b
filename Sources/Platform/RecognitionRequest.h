#pragma once

#include "OstrelCore/Speech/AudioBuffer.h"

namespace platform {

// One recognition session: the audio of one utterance, appended as it arrives.
class RecognitionRequest {
public:
    virtual ~RecognitionRequest() = default;
    // Called on the audio thread; quick, the decoding happens elsewhere.
    virtual void append(const ostrel::AudioBuffer& buffer) = 0;
    // No more audio: the session ends with a final result once what was appended is decoded.
    virtual void endAudio() = 0;
    // Ends the session without a result; the handler is not called after it returns.
    virtual void cancel() = 0;
};

} // namespace platform
