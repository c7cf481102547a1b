#pragma once

#include "OstrelCore/Speech/AudioBuffer.h"

#include <QByteArray>

#include <pulse/volume.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct pa_context;
struct pa_operation;
struct pa_threaded_mainloop;
struct pa_time_event;

namespace platform {

// The application's one connection to the PulseAudio server (PipeWire's Pulse server answers the
// same), on libpulse's threaded main loop. It keeps what the server last said of its inputs and
// its default output, follows the server's change events to keep that current, and answers from
// it at once: no caller ever waits for the server. After the server went away, the next question
// connects again. Never starts a server.
class PulseConnection {
public:
    enum class Server { connecting, ready, absent };
    struct Source {
        QByteArray name;
        ostrel::AudioFormat format;
    };
    struct Output {
        QByteArray name;
        pa_cvolume volume {};
        bool muted = false;
        // What its monitor delivers: the output's own format.
        ostrel::AudioFormat format;
    };
    struct State {
        Server server = Server::connecting;
        // What a microphone records from: the default input, unless that is an output's monitor.
        std::optional<Source> microphone;
        std::optional<Output> output;
        // Something records from the microphone, our own streams included (a call in front while the
        // teleprompter or the assistant listens still counts).
        bool microphoneInUseElsewhere = false;
    };

    // The application's connection, made on first use and kept until it ends.
    static std::shared_ptr<PulseConnection> shared();

    // Starts connecting on the loop's thread and returns at once.
    PulseConnection();
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // What the server last said. Asks for a new connection (at most once a second) when the server
    // was gone.
    State state();

    // Waits until the server has answered the connection, or `timeout` passed, and answers whether it
    // is ready. Only off the UI thread.
    bool settle(std::chrono::milliseconds timeout);

    // Sets the default output's volume or mute, without waiting: the state shows the change at once,
    // and the server's own state again once it has answered every change.
    bool setOutputVolume(const pa_cvolume& volume);
    bool setOutputMuted(bool muted);

    // Holds the loop's lock: streams and requests are made and ended under it, and its callbacks run
    // under it on the loop's thread. Taking it never waits for the server.
    class Lock {
    public:
        explicit Lock(PulseConnection& connection);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* m_loop;
    };
    // The context when it is connected; under the lock.
    pa_context* readyContext() const;
    // A one-time event on the loop's thread after `delay`, under the lock. Its owner frees it with
    // freeTimer, also after it fired.
    pa_time_event* startTimer(std::chrono::milliseconds delay, std::function<void()> fire);
    void freeTimer(pa_time_event* timer);
    // Waits until `done` holds or `timeout` passed, and answers whether it holds. Under the lock,
    // and only off the UI thread: this is the one call that waits for the server.
    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    // Wakes a waitUntil to look again; on the loop's thread or under the lock, after a change it
    // may be waiting for.
    void changedState();

private:
    struct Timer;
    struct Sources;
    struct Recordings;

    // Under the lock: drops the connection there is and makes a new one on the loop's thread.
    void connect();
    // The rest runs on the loop's thread.
    void makeContext();
    void dropContext();
    void stateChanged();
    void changed(unsigned event);
    void refreshServer();
    void refreshSources();
    void refreshOutput();
    void refreshRecordings();
    void sourcesAnswered(const Sources& sources);
    void outputAnswered(const std::optional<Output>& output);
    void answered(unsigned part);
    // Shows a change of the default output at once and sends it; false when it could not be sent.
    using Answered = void (*)(pa_context*, int, void*);
    bool changeOutput(
        const std::function<void(Output&)>& shown, const std::function<pa_operation*(const char*, Answered)>& send);
    void changeAnswered();
    void publishInUse();
    void publish(const std::function<void(State&)>& change);

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    // Used on the loop's thread or under the lock.
    QByteArray m_defaultSource;
    QByteArray m_defaultSink;
    std::optional<std::uint32_t> m_microphoneIndex;
    std::vector<std::uint32_t> m_recordings;
    unsigned m_answered = 0;
    int m_pendingChanges = 0;
    std::chrono::steady_clock::time_point m_lastAttempt;

    mutable std::mutex m_stateLock;
    State m_state;
};

} // namespace platform
