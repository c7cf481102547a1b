#include "Support/XvfbServer.h"

namespace testsupport {

namespace {

std::vector<std::string> serverArguments(const QString& screen, const std::vector<std::string>& disabledExtensions)
{
    // -displayfd 1: Xvfb picks a free display and prints its number once it accepts clients.
    std::vector<std::string> arguments {
        "Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", screen.toStdString()};
    for (const std::string& extension : disabledExtensions) {
        arguments.push_back("-extension");
        arguments.push_back(extension);
    }
    return arguments;
}

} // namespace

XvfbServer::XvfbServer(const QString& screen, const std::vector<std::string>& disabledExtensions)
    : m_server(serverArguments(screen, disabledExtensions))
    , m_display(QStringLiteral(":") + QString::fromStdString(m_server.readLine(20000)))
    , m_previous(qgetenv("DISPLAY"))
    , m_hadPrevious(qEnvironmentVariableIsSet("DISPLAY"))
{
    qputenv("DISPLAY", m_display.toUtf8());
}

XvfbServer::~XvfbServer()
{
    if (m_hadPrevious)
        qputenv("DISPLAY", m_previous);
    else
        qunsetenv("DISPLAY");
}

} // namespace testsupport
