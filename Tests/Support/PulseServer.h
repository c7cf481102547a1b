#pragma once

#include "Support/ChildProcess.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A private PulseAudio server with one null output, in its own runtime folder. While it lives,
// PULSE_SERVER names it, so libpulse in this process and the pactl and paplay it starts talk to
// it and to nothing else. The default input, "microphone", carries the output's monitor: what is
// played into the output is what a microphone capture hears. (A monitor itself is never taken for
// a microphone.)
class PulseServer {
public:
    PulseServer();
    ~PulseServer();

    void stop();
    void start();
    // Stops the server's process with SIGSTOP, as a server that hangs: the kernel still accepts its
    // connections and requests, and none is answered until `resume`.
    void suspend();
    void resume();
    QString socketPath() const { return m_dir.filePath(QStringLiteral("native")); }
    // The server's process, which a test may stop to make the server hang.
    pid_t pid() const { return m_server->pid(); }

    // Starts one of the sound server's client programs (pactl, paplay, parec) on `process`.
    static void startClient(QProcess& process, const QString& program, const QStringList& arguments);
    // Runs pactl against this server and gives what it printed.
    QByteArray pactl(const QStringList& arguments) const;
    // Makes a source that carries `sink`'s monitor, as a microphone would, and makes it the default
    // input.
    void makeMicrophoneOf(const QString& sink) const;
    // Plays a sound file into the null output (or the named one) with paplay; true when it
    // played to the end.
    bool play(const QString& file, const QString& sink = {}) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::ChildProcess> m_server;
    QByteArray m_previous;
    bool m_hadPrevious;
};
