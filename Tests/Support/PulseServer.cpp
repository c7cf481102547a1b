#include "Support/PulseServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <stdexcept>

PulseServer::PulseServer()
    : m_previous(qgetenv("PULSE_SERVER"))
    , m_hadPrevious(qEnvironmentVariableIsSet("PULSE_SERVER"))
{
    qputenv("PULSE_SERVER", QByteArray("unix:") + socketPath().toUtf8());
    start();
}

PulseServer::~PulseServer()
{
    stop();
    if (m_hadPrevious)
        qputenv("PULSE_SERVER", m_previous);
    else
        qunsetenv("PULSE_SERVER");
}

void PulseServer::start()
{
    const std::string dir = m_dir.path().toStdString();
    // Its own home and runtime folder keep it away from any session's server; anonymous access
    // spares it the cookie. --system=no lets it run as root, which CI machines may be.
    m_server = std::make_unique<testsupport::ChildProcess>(
        std::vector<std::string> {"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--system=no", "-n",
            "--disable-shm", "--load=module-null-sink",
            "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socketPath().toStdString()},
        std::vector<std::string> {"HOME=" + dir, "XDG_RUNTIME_DIR=" + dir, "PULSE_RUNTIME_PATH=" + dir + "/runtime",
            "XDG_CONFIG_HOME=" + dir + "/config", "DISPLAY="});
    QDeadlineTimer deadline(10000);
    while (pactl({QStringLiteral("info")}).isEmpty()) {
        if (deadline.hasExpired())
            throw std::runtime_error("pulseaudio did not start");
        QThread::msleep(20);
    }
    makeMicrophoneOf(QStringLiteral("null"));
}

void PulseServer::makeMicrophoneOf(const QString& sink) const
{
    const QString name = sink + QStringLiteral("-microphone");
    pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"), QStringLiteral("source_name=") + name,
        QStringLiteral("master=") + sink + QStringLiteral(".monitor")});
    pactl({QStringLiteral("set-default-source"), name});
}

void PulseServer::stop()
{
    // A stopped process would not see the signal that ends it.
    resume();
    m_server.reset();
    QFile::remove(socketPath());
}

void PulseServer::suspend()
{
    if (m_server)
        ::kill(m_server->pid(), SIGSTOP);
}

void PulseServer::resume()
{
    if (m_server)
        ::kill(m_server->pid(), SIGCONT);
}

void PulseServer::startClient(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setProcessEnvironment(testsupport::desktopProgramEnvironment());
    process.start(program, arguments);
}

bool PulseServer::play(const QString& file, const QString& sink) const
{
    QProcess process;
    startClient(process, QStringLiteral("paplay"),
        sink.isEmpty() ? QStringList {file} : QStringList {QStringLiteral("--device=") + sink, file});
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray PulseServer::pactl(const QStringList& arguments) const
{
    QProcess process;
    startClient(process, QStringLiteral("pactl"), arguments);
    process.waitForFinished(5000);
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}
