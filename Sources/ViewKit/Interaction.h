#pragma once

#include "ViewKit/AccessibilityAdjustment.h"
#include "ViewKit/Input.h"
#include "ViewKit/SideSlot.h"

#include <QKeySequence>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

QT_FORWARD_DECLARE_CLASS(QWidget)

namespace viewkit {

class Task;

struct KeyHandler {
    std::optional<int> key; // none: every key
    std::function<KeyPressResult(const KeyPress&)> action;
};

// Compares a watched value with the one of the previous layout, type-erased.
struct ChangeWatch {
    std::shared_ptr<const void> value;
    std::function<bool(const void*, const void*)> equal;
    std::function<void(const void* previous, const void* current)> action;
};

// A native widget placed at the element's laid-out rectangle.
struct HostedWidget {
    std::function<QWidget*(QWidget* parent)> make;
    std::function<void(QWidget*)> update; // brings the widget up to date with the view
};

// A window shown for the view while `isPresented` holds; `make` builds it, parented to the host.
struct Presentation {
    bool isPresented = false;
    std::function<QWidget*(QWidget* host)> make;
};

// The input and lifecycle handlers a view attached to its element; the hosting view
// routes events and layout passes to them. Taps and hover are common and kept in place; the
// other slots are set on few elements, so each takes a pointer's room until it is set.
struct Interaction {
    // Tap handlers by tap count (1 or 2); a view with both waits the double-click interval.
    std::function<void()> tap;
    SideFunction<void()> doubleTap;
    // A tap that opens something native over the host (a menu) at the view's frame.
    SideFunction<void(QWidget* host, QRect frame)> popUp;
    SideFunction<void(bool)> pressing; // pointer held down on the view or released
    std::function<void(bool)> hover;
    SideFunction<void(std::optional<QPointF>)> continuousHover; // none: the pointer left
    SideSlot<DragGesture> drag;
    std::vector<KeyHandler> keyHandlers;
    SideSlot<QKeySequence> keyboardShortcut;
    SideFunction<QList<QUrl>()> dragSource;
    SideSlot<DropDelegate> drop;
    SideFunction<void()> appear;
    SideFunction<void()> disappear;
    SideSlot<ChangeWatch> change;
    SideSlot<std::pair<QString, std::function<void(Task)>>> task; // keyed by its id
    SideSlot<HostedWidget> hosted;
    // A window (an alert) shown over the host while the view says it is presented.
    SideSlot<Presentation> presentation;
    SideFunction<bool()> focusRequested; // asked after layout: whether the view wants focus
    SideFunction<void(bool)> focusChanged;
    // A drawn view Tab stops at; Space and Return then activate it like a tap.
    bool focusable = false;
    // A value assistive technologies and the arrow keys step (see AccessibilityAdjustment).
    SideSlot<AccessibilityAdjustment> adjustable;
    // The secondary button (or the keyboard's menu key) opens a menu at a point of the host.
    SideFunction<void(QWidget* host, QPoint at)> contextMenu;
};

} // namespace viewkit
