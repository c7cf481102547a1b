#pragma once

#include "Ostrel/Features/Keys/InstallRetry.h"
#include "OstrelCore/Models/DoubleTapDetector.h"

#include <QObject>

#include <functional>

namespace platform {
class KeyEventSource;
struct KeyEvent;
} // namespace platform

namespace ostrel {

// Ctrl+V pressed twice within 0.35 s runs the action. X11 lets a listener see keys but not
// swallow them, so the front application pastes on both presses. Ctrl+V presses this process sends
// (its own pastes) never count. Main thread only.
class CommandVDoubleTap : public QObject {
    Q_OBJECT
public:
    CommandVDoubleTap(platform::KeyEventSource& keys, std::function<void()> onDoubleTap, QObject* parent = nullptr);
    ~CommandVDoubleTap() override;

    // Listens, or retries every 3 s while the desktop offers no key events.
    void start();
    void stop();
    bool isListening() const { return m_listening; }

    static constexpr double window = 0.35;

private:
    bool install();
    void handle(const platform::KeyEvent& event);

    platform::KeyEventSource& m_keys;
    std::function<void()> m_onDoubleTap;
    DoubleTapDetector m_detector {window};
    InstallRetry m_retry {[this] { return install(); }, Qt::CoarseTimer};
    QMetaObject::Connection m_connection;
    bool m_listening = false;
};

} // namespace ostrel
