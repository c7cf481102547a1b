#include "Support/PrivateKeyring.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QUuid>

#include <stdexcept>

namespace {

// The standard session policy without its service folders, so that no keyring is started on
// demand behind the test's back.
const char busConfiguration[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

bool loginKeyringUnlocked()
{
    QDBusInterface collection(QStringLiteral("org.freedesktop.secrets"),
        QStringLiteral("/org/freedesktop/secrets/collection/login"), QStringLiteral("org.freedesktop.DBus.Properties"));
    const QDBusReply<QDBusVariant> locked = collection.call(
        QStringLiteral("Get"), QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("Locked"));
    return locked.isValid() && !locked.value().variant().toBool();
}

} // namespace

PrivateKeyring::PrivateKeyring(Daemon daemon)
    : m_previous(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
    , m_hadPrevious(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
{
    if (!m_root.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    const QString configuration = m_root.filePath(QStringLiteral("bus.conf"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) || file.write(busConfiguration) < 0)
        throw std::runtime_error("cannot write the bus configuration");
    file.close();
    m_bus = std::make_unique<testsupport::ChildProcess>(std::vector<std::string> {
        "dbus-daemon", "--config-file=" + configuration.toStdString(), "--nofork", "--print-address"});
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(m_bus->readLine()));
    if (daemon == Daemon::none)
        return;

    for (const char* folder : {"home", "data", "config", "run"})
        QDir(m_root.path()).mkpath(QString::fromLatin1(folder));
    QFile::setPermissions(
        m_root.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const std::string root = m_root.path().toStdString();
    // The keyring is created unlocked with a throwaway password read from standard input.
    m_keyring = std::make_unique<testsupport::ChildProcess>(
        std::vector<std::string> {"sh", "-c",
            "printf '%s' \"$KEYRING_PASSWORD\" | exec gnome-keyring-daemon --foreground --components=secrets --unlock"},
        std::vector<std::string> {"HOME=" + root + "/home", "XDG_DATA_HOME=" + root + "/data",
            "XDG_CONFIG_HOME=" + root + "/config", "XDG_RUNTIME_DIR=" + root + "/run",
            "KEYRING_PASSWORD=" + QUuid::createUuid().toString().toStdString()});
    // On a loaded machine the daemon may take many seconds to start; it is waited for while it runs,
    // and the limit only ends a daemon that hangs.
    QElapsedTimer waited;
    waited.start();
    while (!loginKeyringUnlocked()) {
        if (testsupport::processEnded(m_keyring->pid()))
            throw std::runtime_error("gnome-keyring-daemon ended before its keyring was unlocked");
        if (waited.elapsed() > 120000)
            throw std::runtime_error("gnome-keyring-daemon did not come up on the private bus");
        QThread::msleep(50);
    }
}

PrivateKeyring::~PrivateKeyring()
{
    m_keyring.reset();
    m_bus.reset();
    if (m_hadPrevious)
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_previous);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

QString PrivateKeyring::lookUp(const QString& key)
{
    QProcess tool;
    tool.setProcessEnvironment(testsupport::desktopProgramEnvironment());
    tool.start(QStringLiteral("secret-tool"),
        {QStringLiteral("lookup"), QStringLiteral("server"), QStringLiteral("Tavrin"), QStringLiteral("user"), key});
    // An answer that never came, or an error, must not read as "no such entry" (which exits 1 quietly).
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error("secret-tool did not answer");
    if (const QByteArray error = tool.readAllStandardError(); tool.exitCode() != 0 && !error.isEmpty())
        throw std::runtime_error("secret-tool failed: " + error.toStdString());
    return QString::fromUtf8(tool.readAllStandardOutput());
}
