#pragma once

#include <QString>

#include <memory>
#include <stdexcept>

namespace platform {

class TrackWriter;

// What the computer plays (the other people in a call), handed to a track writer while it runs.
// One per meeting recorder, reused for every recording. `start` blocks on the sound server, so
// the recorder calls it off the main thread; `stop` may run on any thread, at any time.
class SystemAudioTap {
public:
    // Why the call's audio could not be recorded: the step that failed and the server's reason.
    class Failure : public std::runtime_error {
    public:
        Failure(const QString& step, const QString& status);
        const QString& step() const { return m_step; }
        QString description() const { return QString::fromStdString(what()); }

    private:
        QString m_step;
    };

    virtual ~SystemAudioTap() = default;

    // Starts writing every played buffer to `writer`; throws Failure. Only while stopped.
    virtual void start(std::shared_ptr<TrackWriter> writer) = 0;
    // Stops and lets go of the writer; also when nothing runs.
    virtual void stop() = 0;
    // Whether anything records from the default input now, our own streams included.
    virtual bool microphoneInUseElsewhere() = 0;
};

} // namespace platform
