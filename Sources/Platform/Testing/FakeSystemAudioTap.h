#pragma once

#include "Platform/SystemAudioTap.h"
#include "Platform/TrackWriter.h"

#include <optional>

namespace platform {

// A tap the test scripts: it fails with `failure`, or holds the writer so the test can feed it.
class FakeSystemAudioTap final : public SystemAudioTap {
public:
    void start(std::shared_ptr<TrackWriter> writer) override
    {
        ++starts;
        if (failure)
            throw *failure;
        this->writer = std::move(writer);
    }
    void stop() override
    {
        ++stops;
        writer.reset();
    }
    bool microphoneInUseElsewhere() override
    {
        ++probes;
        return micInUse;
    }

    std::optional<Failure> failure;
    std::shared_ptr<TrackWriter> writer;
    bool micInUse = false;
    int starts = 0;
    int stops = 0;
    int probes = 0;
};

} // namespace platform
