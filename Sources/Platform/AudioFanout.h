#pragma once

#include "OstrelCore/Speech/AudioBuffer.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

class AudioFileWriter;
class RecognitionRequest;

// Where one capture's buffers go: at most one recognition request, named sinks and at most one
// file. The capture's tap feeds it on the audio thread with `lock` held; owners change it on the
// main thread under the same lock. A sink with a lock of its own takes it inside this one.
class AudioFanout {
public:
    using Sink = std::function<void(const ostrel::AudioBuffer&)>;

    std::mutex lock;
    std::shared_ptr<RecognitionRequest> request;
    std::map<QString, Sink> sinks;
    std::shared_ptr<AudioFileWriter> file;
    std::optional<QString> writeError;
    qint64 framesWritten = 0;

    // Ends the audio of the request held so far, then holds `next` (which may be none).
    void setRequest(std::shared_ptr<RecognitionRequest> next);
    void setSink(const QString& name, Sink sink);
    void removeSink(const QString& name);
    // Hands one buffer to the request, every sink and the file; `lock` is held by the caller.
    void feed(const ostrel::AudioBuffer& buffer);
};

} // namespace platform
