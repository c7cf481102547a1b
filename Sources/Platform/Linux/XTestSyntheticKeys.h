#pragma once

#include "Platform/SyntheticKeys.h"
#include "Platform/Linux/X11Connection.h"

#include <QFuture>
#include <QThreadPool>

#include <memory>

namespace platform {

// Sends key events through the XTest extension, finding key codes in the current keyboard map.
// The connection is opened, the extension looked for and the keyboard map fetched on a worker from
// construction on; only a question asked before that is done waits for it.
class XTestSyntheticKeys final : public SyntheticKeys {
public:
    XTestSyntheticKeys();

    bool isAvailable() const override { return connection() != nullptr; }
    bool press(quint32 keysym, Qt::KeyboardModifiers modifiers) override;

private:
    // None without an X server that has the extension.
    X11Connection* connection() const;

    QThreadPool m_opener;
    QFuture<std::shared_ptr<X11Display>> m_opening;
    mutable bool m_openingTaken = false;
    mutable std::unique_ptr<X11Connection> m_connection;
};

} // namespace platform
