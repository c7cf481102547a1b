#pragma once

#include "Platform/SyntheticKeys.h"
#include "Platform/Linux/KeyboardMap.h"

#include <QObject>
#include <QThread>

#include <memory>
#include <optional>

namespace platform {

class X11Connection;

// Sends key events through the XTest extension on a connection of its own thread, one press after
// another in the order asked, so that the main thread never waits on the X server. That thread
// connects, looks for the extension and reads the keyboard map from construction on, and reads the
// map again whenever the server says it changed; the main thread answers from the last copy.
class XTestSyntheticKeys final : public SyntheticKeys {
public:
    XTestSyntheticKeys();
    ~XTestSyntheticKeys() override;

    // True until the server has said it takes no synthetic keys.
    bool isAvailable() const override { return !m_unavailable; }
    // Before the first map is in, a press waits for it on the keys' thread, and one without a key
    // is dropped there.
    bool press(quint32 keysym, Qt::KeyboardModifiers modifiers) override;

private:
    // What the keys' thread works with; only touched there.
    struct Sender {
        std::unique_ptr<X11Connection> connection;
        std::optional<KeyboardMap> map;
    };
    // Runs `job` on the keys' thread, after every job asked before it.
    void onKeysThread(std::function<void(Sender&)> job);
    void open(Sender& sender);
    void readMap(Sender& sender);
    static void send(Sender& sender, quint32 keysym, Qt::KeyboardModifiers modifiers);

    bool m_unavailable = false;
    std::optional<KeyboardMap> m_map;
    // The main thread's side: answers from the keys' thread are handed over to it.
    QObject m_context;
    QThread m_thread;
    // Lives on the keys' thread; each job is a call queued to it.
    QObject m_worker;
    Sender m_sender;
};

} // namespace platform
