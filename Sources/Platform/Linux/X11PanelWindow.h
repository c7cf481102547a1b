#pragma once

#include "Platform/PanelWindow.h"
#include "Platform/Linux/X11Display.h"

#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

namespace platform {

class WindowBackdrop;

// One panel: a frameless override-redirect top-level with an X Shape region. With a compositor
// only the input region is the shape and the pixels outside it are drawn transparent; without
// one the bounding region is the shape too, so no black rectangle shows around it.
class X11PanelWindow final : public QObject, public PanelWindow {
    Q_OBJECT
public:
    explicit X11PanelWindow(WindowBackdrop& backdrop);
    ~X11PanelWindow() override;

    void setContent(QWidget* content) override;
    QWidget* takeContent() override;
    void setFrame(const QRect& frame) override;
    QRect frame() const override;
    std::optional<QRect> serverFrame() const override;
    void orderFront() override;
    void orderOut() override;
    bool isVisible() const override;
    void setShape(const QPainterPath& shape) override;
    bool translucent() const override;
    void setIgnoresMouse(bool ignores) override;
    bool ignoresMouse() const override { return m_ignoresMouse; }
    void setAllowsKey(bool allows) override;
    bool allowsKey() const override { return m_allowsKey; }
    bool isKey() const override;
    void makeKey() override;
    void resignKey() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyShape();

    WindowBackdrop& m_backdrop;
    X11Display m_display;
    QWidget m_window;
    QPointer<QWidget> m_content;
    QPainterPath m_shape;
    bool m_ignoresMouse = false;
    bool m_allowsKey = false;
    // Where the keyboard was before the panel took it, to give it back.
    XWindow m_previousFocus = 0;
};

} // namespace platform
