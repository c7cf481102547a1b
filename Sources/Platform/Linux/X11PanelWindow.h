#pragma once

#include "Platform/PanelWindow.h"
#include "Platform/WindowBlur.h"
#include "Platform/Linux/AlphaShape.h"

#include <QObject>
#include <QPainterPath>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <optional>

// Xlib's and xcb's headers stay inside the .cpp file: their macros clash with Qt's names.
struct _XDisplay;
struct xcb_connection_t;

namespace platform {

class WindowBackdrop;

// One panel: a frameless override-redirect top-level with an X Shape region. Its input region is
// the input shape it is given, else its shape. With a compositor the pixels outside what it draws are transparent;
// without one they would be black, so its bounding region is what it draws within that shape: the opaque part of each
// frame, set before the frame reaches the screen. It follows a compositor starting or stopping.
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
    void setBlurBehind(bool blur) override;
    void setInputShape(std::optional<QPainterPath> shape) override;
    std::optional<QPainterPath> inputShape() const override { return m_inputShape; }
    void setAllowsKey(bool allows) override;
    bool allowsKey() const override { return m_allowsKey; }
    bool isKey() const override;
    void makeKey() override;
    void resignKey() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A path in the window's own coordinates, in its pixels.
    QRegion pixels(const QPainterPath& path) const;
    void applyShape();
    void applyBounding();
    // The part of the window in `region` was drawn again, and is not on the screen yet.
    void drawn(const QRegion& region);
    void backdropChanged();
    // The window the keyboard was on as the panel took it, if that answer is in; none otherwise.
    unsigned takeFocusAnswer(xcb_connection_t* connection);
    // Asks the server for the keyboard, without waiting for its answer.
    void takeKeyboard(xcb_connection_t* connection);

    WindowBackdrop& m_backdrop;
    // Told of every change of the window's place on the server, from the first question about it:
    // the answer is kept until the next change.
    class ServerWatch;
    mutable std::unique_ptr<ServerWatch> m_serverWatch;
    // Qt's own connection: shapes set on it reach the server in order with the window's frames.
    _XDisplay* m_qtDisplay = nullptr;
    QWidget m_window;
    QPointer<QWidget> m_content;
    // Painted after the content, over it: told of every frame drawn.
    QWidget* m_painted = nullptr;
    QPainterPath m_shape;
    AlphaShape m_drawing;
    // Where the last drawing lies in the window since it grew or shrank about it, until the next.
    QPoint m_drawingShift;
    // Behind the outline only: the whole window would blur the transparent area around it too.
    WindowBlur m_blur {m_backdrop, m_window, [this] { return pixels(m_shape); }};
    std::optional<QPainterPath> m_inputShape;
    bool m_allowsKey = false;
    // The question, asked over Qt's connection as the panel took the keyboard, of where the keyboard
    // was, to give it back there.
    std::optional<unsigned> m_focusAsked;
    // The keyboard was asked for before the window was on the screen: it is taken once it is.
    bool m_keyOnExpose = false;
};

} // namespace platform
