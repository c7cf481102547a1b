#pragma once

#include "Ostrel/Features/Keys/InstallRetry.h"
#include "Platform/MediaKeyGrabber.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>

namespace ostrel {

// Takes the keyboard's volume, mute and brightness keys and hands each press, auto-repeats
// included, to one handler. X11 hands a grabbed key to its grabber alone, press and release, and
// cannot pass it on to the desktop afterwards: so only the keys `canHandle` accepts when listening
// starts are taken, and the others stay the desktop's. A key another program holds is logged and
// left to it. Main thread only.
class MediaKeys : public QObject {
    Q_OBJECT
public:
    // `handle` answers whether it carried the press out; `fine` is Shift and Alt held together.
    using Handler = std::function<bool(platform::MediaKey key, bool fine)>;

    MediaKeys(platform::MediaKeyGrabber& grabber, std::function<bool(platform::MediaKey)> canHandle, Handler handle,
        QObject* parent = nullptr);
    ~MediaKeys() override;

    // Takes the keys, or retries every 3 s while the desktop offers no key grabs.
    void start();
    // Gives every key back.
    void stop();
    bool isTaken(platform::MediaKey key) const { return m_grabs.count(key) > 0; }

private:
    bool install();

    platform::MediaKeyGrabber& m_grabber;
    std::function<bool(platform::MediaKey)> m_canHandle;
    Handler m_handle;
    std::map<platform::MediaKey, std::unique_ptr<platform::KeyGrab>> m_grabs;
    InstallRetry m_retry {[this] { return install(); }, Qt::CoarseTimer};
    bool m_installed = false;
};

} // namespace ostrel
