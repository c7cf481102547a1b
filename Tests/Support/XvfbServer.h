#pragma once

#include "Support/ChildProcess.h"

#include <QByteArray>
#include <QString>

namespace testsupport {

// A private X server on a free display number. While it lives, DISPLAY names it.
class XvfbServer {
public:
    explicit XvfbServer(const QString& screen = QStringLiteral("1280x800x24"));
    ~XvfbServer();

    QString display() const { return m_display; }

private:
    ChildProcess m_server;
    QString m_display;
    QByteArray m_previous;
    bool m_hadPrevious;
};

} // namespace testsupport
