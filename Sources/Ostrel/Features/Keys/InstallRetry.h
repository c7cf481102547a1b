#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace ostrel {

// A key hook's install, tried at once and then every 3 s while it fails (the desktop offers no
// key events or grabs yet), until it succeeds or is stopped. Main thread only.
class InstallRetry : public QObject {
    Q_OBJECT
public:
    // `install` answers whether the hook is now installed; `type` is the timer's precision.
    InstallRetry(std::function<bool()> install, Qt::TimerType type, QObject* parent = nullptr);

    // True when the install succeeded now; otherwise retries follow.
    bool start();
    void stop() { m_timer.stop(); }

private:
    std::function<bool()> m_install;
    QTimer m_timer;
};

} // namespace ostrel
