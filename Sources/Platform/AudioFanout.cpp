#include "Platform/AudioFanout.h"

#include "Platform/AudioFileWriter.h"
#include "Platform/RecognitionRequest.h"

namespace platform {

void AudioFanout::setRequest(std::shared_ptr<RecognitionRequest> next)
{
    const std::lock_guard guard(lock);
    if (request)
        request->endAudio();
    request = std::move(next);
}

void AudioFanout::setSink(const QString& name, Sink sink)
{
    const std::lock_guard guard(lock);
    sinks[name] = std::move(sink);
}

void AudioFanout::removeSink(const QString& name)
{
    const std::lock_guard guard(lock);
    sinks.erase(name);
}

void AudioFanout::feed(const ostrel::AudioBuffer& buffer)
{
    if (request)
        request->append(buffer);
    for (const auto& [name, sink] : sinks)
        sink(buffer);
    if (file) {
        if (auto error = file->write(buffer))
            writeError = std::move(error);
        else
            framesWritten += qint64(buffer.frames());
    }
}

} // namespace platform
