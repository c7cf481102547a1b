#pragma once

#include "Support/ChildProcess.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A private PulseAudio server with one null output, in its own runtime folder. While it lives,
// PULSE_SERVER names it, so libpulse in this process talks to it and to nothing else.
class PulseServer {
public:
    PulseServer();
    ~PulseServer();

    void stop();
    void start();
    QString socketPath() const { return m_dir.filePath(QStringLiteral("native")); }

    // Runs pactl against this server and gives what it printed.
    QByteArray pactl(const QStringList& arguments) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::ChildProcess> m_server;
    QByteArray m_previous;
    bool m_hadPrevious;
};
