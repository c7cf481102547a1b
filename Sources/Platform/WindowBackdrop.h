#pragma once

#include <QObject>

class QRegion;
class QWindow;

namespace platform {

// What the desktop can show behind a window that draws a translucent background: a blur of what
// lies behind it, what lies behind it unblurred, or nothing (without a compositor every window is
// opaque, and translucent pixels come out black).
class WindowBackdrop : public QObject {
    Q_OBJECT
public:
    enum class Capability { opaque, translucent, blurred };

    using QObject::QObject;
    ~WindowBackdrop() override = default;

    // What the desktop offers now; a compositor may start or stop at any time.
    virtual Capability capability() const = 0;
    // Asks the compositor to blur behind `area` of the window (its device pixels; an empty area
    // is all of it), or to stop.
    virtual void setBlurBehind(QWindow& window, bool blur, const QRegion& area) = 0;

signals:
    // A compositor started or stopped, or changed what it offers.
    void capabilityChanged();
};

} // namespace platform
