#pragma once

#include <QPainterPath>
#include <QRect>

#include <memory>
#include <optional>

class QWidget;

namespace platform {

// One frameless window that floats over every other window and over docked panels, on every
// desktop, outside the task list and the pager. Only its shape is drawn and takes the pointer:
// clicks beside it reach the window beneath. It never takes the keyboard unless allowed to.
class PanelWindow {
public:
    virtual ~PanelWindow() = default;

    // The widget that fills the window; the window owns it until `takeContent`.
    virtual void setContent(QWidget* content) = 0;
    virtual QWidget* takeContent() = 0;

    virtual void setFrame(const QRect& frame) = 0;
    virtual QRect frame() const = 0;
    // Where the window server has the window now; none when it cannot say.
    virtual std::optional<QRect> serverFrame() const = 0;

    // Shows it above everything without activating it.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    virtual bool isVisible() const = 0;

    // The outline, in the window's own coordinates, that is drawn and, unless an input shape is
    // given, takes the pointer.
    virtual void setShape(const QPainterPath& shape) = 0;
    // The part that takes the pointer, in the window's own coordinates; clicks anywhere else go to
    // the window beneath (an empty path lets every click through). None: the whole shape.
    virtual void setInputShape(std::optional<QPainterPath> shape) = 0;
    virtual std::optional<QPainterPath> inputShape() const = 0;
    // Whether translucent pixels show what lies beneath (a compositor runs).
    virtual bool translucent() const = 0;
    // Asks the desktop to blur what lies beneath the shape, where it offers a blur.
    virtual void setBlurBehind(bool blur) = 0;

    // Allowed, the window takes the keyboard when clicked (or asked by `makeKey`).
    virtual void setAllowsKey(bool allows) = 0;
    virtual bool allowsKey() const = 0;
    virtual bool isKey() const = 0;
    virtual void makeKey() = 0;
    virtual void resignKey() = 0;
};

// Makes panel windows.
class PanelWindows {
public:
    virtual ~PanelWindows() = default;
    virtual std::unique_ptr<PanelWindow> create() = 0;
};

} // namespace platform
