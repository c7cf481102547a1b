#pragma once

#include "OstrelCore/Models/TalkKey.h"
#include "Ostrel/Features/Keys/InstallRetry.h"
#include "OstrelCore/Dictation/TalkKeyPress.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace platform {
class KeyEventSource;
struct KeyEvent;
} // namespace platform

namespace ostrel {

// Watches the talk key everywhere and turns its presses into four signals: it went down
// (`onPress`), it was only tapped or used in a shortcut (`onCancel`), it was held long enough to
// talk (`onBegin`), and the held key was let go (`onEnd`). It only listens: the key keeps working
// as a modifier everywhere. Main thread only.
class HoldToTalk : public QObject {
    Q_OBJECT
public:
    explicit HoldToTalk(platform::KeyEventSource& keys, QObject* parent = nullptr);
    ~HoldToTalk() override;

    // A new key takes effect with the next event, a new hold time with the next press.
    TalkKey key = TalkKey::fn;
    double holdSeconds = 1.0;
    std::function<void()> onPress;
    std::function<void()> onCancel;
    std::function<void()> onBegin;
    std::function<void()> onEnd;

    // Listens, or retries every 3 s while the desktop offers no key events. Listening again after
    // a stop first lets go of a press whose key is no longer held (its release went unseen).
    void start();
    void stop();
    bool isListening() const { return m_listening; }

private:
    bool install();
    void handle(const platform::KeyEvent& event);
    void apply(TalkKeyPress::Event event);
    // The begin step, unless the key turns out not to be held any more.
    void holdElapsed();
    // A press whose release went unseen ends now.
    void releaseIfNotHeld();

    platform::KeyEventSource& m_keys;
    TalkKeyPress m_press;
    QTimer m_begin;
    // Without a timer tolerance: the talk key is the one hook a user waits on.
    InstallRetry m_retry {[this] { return install(); }, Qt::PreciseTimer};
    QMetaObject::Connection m_connection;
    bool m_listening = false;
};

} // namespace ostrel
