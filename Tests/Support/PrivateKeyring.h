#pragma once

#include "Support/ChildProcess.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A private D-Bus session bus that starts nothing on demand and, when asked for, a gnome-keyring
// daemon on it with an unlocked keyring of its own in a temporary home. While it lives,
// DBUS_SESSION_BUS_ADDRESS points at the bus. A process keeps its first session bus, so one test
// process uses one of these.
class PrivateKeyring {
public:
    enum class Daemon { running, none };

    explicit PrivateKeyring(Daemon daemon);
    ~PrivateKeyring();

    // What the desktop's own tool finds in the keyring for the application's entry `key`; empty
    // when there is none.
    static QString lookUp(const QString& key);

private:
    QTemporaryDir m_root;
    std::unique_ptr<testsupport::ChildProcess> m_bus;
    std::unique_ptr<testsupport::ChildProcess> m_keyring;
    QByteArray m_previous;
    bool m_hadPrevious;
};
