#include "Support/XvfbServer.h"

namespace testsupport {

XvfbServer::XvfbServer(const QString& screen)
    // -displayfd 1: Xvfb picks a free display and prints its number once it accepts clients.
    : m_server({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", screen.toStdString()})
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
