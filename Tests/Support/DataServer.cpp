#include "Support/DataServer.h"

#include "Support/SessionBus.h"

#include <QFile>

namespace testsupport {

PrivateHome::PrivateHome()
{
    for (const auto& [name, folder] : folders())
        qputenv(name, m_dir.filePath(QString::fromLatin1(folder)).toUtf8());
    qputenv("GSETTINGS_BACKEND", "memory");
}

PrivateHome::~PrivateHome()
{
    for (const auto& [name, folder] : folders())
        qunsetenv(name);
    qunsetenv("GSETTINGS_BACKEND");
}

std::string PrivateHome::filePath(const char* name) const
{
    return m_dir.filePath(QString::fromLatin1(name)).toStdString();
}

std::vector<std::pair<const char*, const char*>> PrivateHome::folders()
{
    return {{"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"}};
}

DataServer::DataServer(const SessionBus& bus, std::string log)
    : m_log(std::move(log))
    , m_registry({"/usr/libexec/evolution-source-registry"}, {}, m_log)
    , m_up(bus.waitForName(QStringLiteral("org.gnome.evolution.dataserver.Sources5"), 30000))
{
    if (!m_up)
        return;
    m_books = std::make_unique<ChildProcess>(
        std::vector<std::string> {"/usr/libexec/evolution-addressbook-factory"}, std::vector<std::string> {}, m_log);
    m_up = bus.waitForName(QStringLiteral("org.gnome.evolution.dataserver.AddressBook10"), 30000);
}

QByteArray DataServer::log() const
{
    QFile file(QString::fromStdString(m_log));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(nothing)");
}

} // namespace testsupport
