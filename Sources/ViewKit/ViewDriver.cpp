#include "ViewKit/ViewDriver.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QWheelEvent>

namespace viewkit {

const Element* ViewDriver::find(const QString& labelOrText)
{
    const Element* e = root().findAccessibilityLabel(labelOrText);
    return e ? e : root().findText(labelOrText);
}

void ViewDriver::settle()
{
    QCoreApplication::sendPostedEvents();
    if (!view_)
        return;
    view_->host().updateNow();
    view_->layoutNow();
}

void ViewDriver::mouse(QEvent::Type type, QPointF point, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    if (!view_)
        return;
    QMouseEvent event(type, point, view_->mapToGlobal(point), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(view_.data(), &event);
}

void ViewDriver::press(QPointF point)
{
    mouse(QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
    settle();
}

void ViewDriver::release(QPointF point)
{
    mouse(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
    settle();
}

void ViewDriver::tap(QPointF point)
{
    press(point);
    release(point);
}

void ViewDriver::secondaryTap(QPointF point)
{
    mouse(QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, point, Qt::RightButton, Qt::RightButton);
    // The press may have closed the view's window.
    if (view_) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, point.toPoint(), view_->mapToGlobal(point).toPoint());
        QCoreApplication::sendEvent(view_.data(), &menu);
    }
    mouse(QEvent::MouseButtonRelease, point, Qt::RightButton, Qt::NoButton);
    settle();
}

void ViewDriver::doubleTap(const Element& element)
{
    const QPointF point = center(element);
    tap(point);
    mouse(QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton);
    settle();
    release(point);
}

void ViewDriver::hover(QPointF point)
{
    mouse(QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);
    settle();
}

void ViewDriver::leave()
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(view_.data(), &event);
    settle();
}

void ViewDriver::drag(QPointF from, QPointF to, int steps)
{
    press(from);
    for (int i = 1; i <= steps; ++i) {
        mouse(QEvent::MouseMove, from + (to - from) * (double(i) / steps), Qt::NoButton, Qt::LeftButton);
        settle();
    }
    release(to);
}

void ViewDriver::scroll(QPointF at, QPointF pixels)
{
    QWheelEvent event(at, view_->mapToGlobal(at), pixels.toPoint(), (pixels * 3).toPoint(), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view_.data(), &event);
    settle();
}

void ViewDriver::type(const Element& element, const QString& text)
{
    QWidget* target = view_->hostedWidget(element);
    if (!target) {
        return;
    }
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &release);
    }
    settle();
}

void ViewDriver::pressKey(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus && (focus == view_.data() || view_->isAncestorOf(focus)) ? focus : view_.data();
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &release);
    settle();
}

void ViewDriver::wait(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    settle();
}

} // namespace viewkit
