#pragma once

namespace ostrel {

// The meeting recorder as spoken commands drive it.
class MeetingNotesControl {
public:
    virtual ~MeetingNotesControl() = default;
    virtual bool isRecording() const = 0;
    // Acts only when the recorder is idle; it reports its own start or failure.
    virtual void start() = 0;
    virtual void stop() = 0;
};

} // namespace ostrel
