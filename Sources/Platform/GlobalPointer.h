#pragma once

#include <QObject>
#include <QPoint>

namespace platform {

// The pointer across all applications: presses anywhere on the desktop, and the buttons held now.
class GlobalPointer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~GlobalPointer() override = default;

    virtual Qt::MouseButtons buttons() const = 0;
    // Where the pointer is, in the coordinates of the application's screens and windows (device
    // pixels over the scale of a scaled screen). Every move is seen by the first read after the
    // event loop has turned; reads while the pointer rests may cost nothing.
    virtual QPoint position() const = 0;
    // While on, `pressed` reports every button press of every application.
    virtual void setWatching(bool watching) = 0;
    virtual bool isWatching() const = 0;

signals:
    // `at`: where the pointer was as the press was heard, asked of the desktop then.
    void pressed(Qt::MouseButton button, QPoint at);
};

} // namespace platform
