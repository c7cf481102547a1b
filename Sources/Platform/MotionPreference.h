#pragma once

#include <QObject>

namespace platform {

// Whether the desktop asks applications for less motion (its animations switched off), followed
// while the application runs. Delivered on the main thread.
class MotionPreference : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool reducesMotion() const = 0;

signals:
    void changed(bool reducesMotion);
};

} // namespace platform
