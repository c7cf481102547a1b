#pragma once

#include "ViewKit/HostingView.h"

#include <QPointer>

namespace viewkit {

// Drives a hosting view the way a person would, through real Qt input events, so that
// views are tested through their behaviour: every action ends with the view brought up
// to date (state written by handlers is laid out again). Elements passed in are read
// before the action; query the tree again afterwards. An action whose handler closes and
// deletes the view's window ends there.
class ViewDriver {
public:
    explicit ViewDriver(HostingView& view)
        : view_(&view)
    {
    }

    const Element& root() { return view_->root(); }
    // The element with this accessibility label or text (labels first), or null.
    const Element* find(const QString& labelOrText);

    void tap(const Element& element) { tap(center(element)); }
    void tap(QPointF point);
    // Two taps within the double-click interval.
    void doubleTap(const Element& element);
    void press(QPointF point);
    void release(QPointF point);
    // A click of the secondary button, with the context-menu request the window sends with it.
    void secondaryTap(QPointF point);
    void hover(const Element& element) { hover(center(element)); }
    void hover(QPointF point);
    // The pointer leaves the view.
    void leave();
    // Presses at `from`, moves in `steps` to `to` and releases there.
    void drag(QPointF from, QPointF to, int steps = 4);
    void scroll(QPointF at, QPointF pixels);
    // Types `text` into the native field hosted in `element` (or the focused one).
    void type(const Element& element, const QString& text);
    // Presses a key on whatever has keyboard focus in the view (the view itself when nothing does).
    void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Lets queued work run (delayed taps, tasks, timers) for `milliseconds`, then updates.
    void wait(int milliseconds);

    static QPointF center(const Element& element) { return element.frame().center(); }

private:
    void mouse(QEvent::Type type, QPointF point, Qt::MouseButton button, Qt::MouseButtons buttons);
    void settle();

    QPointer<HostingView> view_;
};

} // namespace viewkit
