#pragma once

#include "OstrelCore/NowPlaying/NowPlayingCommand.h"
#include "OstrelCore/NowPlaying/NowPlayingMessage.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <functional>
#include <optional>

// The now-playing helper started as the app starts it: /usr/bin/perl with the loader script and
// the library this build produced. Messages are read the way the app reads them.
class HelperProcess {
public:
    explicit HelperProcess(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~HelperProcess();

    // The next message line, parsed; nothing when none comes in time or the helper ends.
    std::optional<ostrel::NowPlayingMessage> next(int timeoutMs);
    // The next message, which must be a track report; nothing (and a test failure) otherwise.
    std::optional<ostrel::NowPlayingMessage::Track> nextTrack(int timeoutMs);
    // Reads messages until a track report satisfies `wanted`; nothing when none does in time.
    std::optional<ostrel::NowPlayingMessage::Track> waitForTrack(
        const std::function<bool(const ostrel::NowPlayingMessage::Track&)>& wanted, int timeoutMs);

    void send(const ostrel::NowPlayingCommand& command);
    void sendLine(const QByteArray& line);
    // Closes the helper's standard input and waits; the exit status, or nothing when it doesn't end.
    std::optional<int> closeInputAndWait(int timeoutMs);
    // Waits for the end without touching standard input; everything left on standard output.
    QByteArray waitForExit(int timeoutMs);

    const QProcess& process() const { return m_process; }

private:
    QProcess m_process;
};
