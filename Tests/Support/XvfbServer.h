#pragma once

#include "Support/ChildProcess.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace testsupport {

// A private X server on a free display number. While it lives, DISPLAY names it.
class XvfbServer {
public:
    // `disabledExtensions` are switched off in the server ("XTEST").
    explicit XvfbServer(
        const QString& screen = QStringLiteral("1280x800x24"), const std::vector<std::string>& disabledExtensions = {});
    ~XvfbServer();

    QString display() const { return m_display; }

private:
    ChildProcess m_server;
    QString m_display;
    QByteArray m_previous;
    bool m_hadPrevious;
};

} // namespace testsupport
