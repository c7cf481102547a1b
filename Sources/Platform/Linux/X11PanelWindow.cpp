#include "Platform/Linux/X11PanelWindow.h"

#include "Platform/Linux/X11Connection.h"
#include "Platform/WindowBackdrop.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <vector>

namespace platform {

X11PanelWindow::X11PanelWindow(WindowBackdrop& backdrop)
    : m_backdrop(backdrop)
{
    // Bypassing the window manager is what keeps the panel over a dock and out of its strut; a
    // click never activates a bypassing window, so the keyboard moves only through makeKey().
    m_window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint
        | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
    m_window.setAttribute(Qt::WA_TranslucentBackground);
    m_window.setAttribute(Qt::WA_ShowWithoutActivating);
    m_window.setAttribute(Qt::WA_X11NetWmWindowTypeNotification);
    m_window.setWindowTitle(QStringLiteral("Tavrin"));
    m_window.installEventFilter(this);
    m_window.winId();
}

X11PanelWindow::~X11PanelWindow()
{
    resignKey();
    // The content belongs to whoever set it until taken; a content still here goes with the window.
}

void X11PanelWindow::setContent(QWidget* content)
{
    if (m_content)
        m_content->removeEventFilter(this);
    m_content = content;
    if (!content)
        return;
    content->setParent(&m_window);
    content->setGeometry(m_window.rect());
    content->installEventFilter(this);
    content->show();
}

QWidget* X11PanelWindow::takeContent()
{
    QWidget* content = m_content;
    if (content) {
        content->removeEventFilter(this);
        content->hide();
        content->setParent(nullptr);
    }
    m_content = nullptr;
    return content;
}

void X11PanelWindow::setFrame(const QRect& frame)
{
    if (m_window.geometry() != frame)
        m_window.setGeometry(frame);
}

QRect X11PanelWindow::frame() const
{
    return m_window.geometry();
}

std::optional<QRect> X11PanelWindow::serverFrame() const
{
    if (!m_display.isOpen() || !m_window.isVisible())
        return std::nullopt;
    Display* display = m_display.get();
    const Window id = m_window.winId();
    X11ErrorTrap trap(display);
    XWindowAttributes attributes {};
    Window child = 0;
    int x = 0;
    int y = 0;
    if (!XGetWindowAttributes(display, id, &attributes)
        || !XTranslateCoordinates(display, id, attributes.root, 0, 0, &x, &y, &child) || trap.sync() != 0)
        return std::nullopt;
    const qreal ratio = m_window.devicePixelRatioF();
    return QRect(
        qRound(x / ratio), qRound(y / ratio), qRound(attributes.width / ratio), qRound(attributes.height / ratio));
}

void X11PanelWindow::orderFront()
{
    m_window.show();
    m_window.raise();
}

void X11PanelWindow::orderOut()
{
    resignKey();
    m_window.hide();
}

bool X11PanelWindow::isVisible() const
{
    return m_window.isVisible();
}

void X11PanelWindow::setShape(const QPainterPath& shape)
{
    if (shape == m_shape)
        return;
    m_shape = shape;
    applyShape();
}

void X11PanelWindow::applyShape()
{
    if (!m_display.isOpen())
        return;
    const qreal ratio = m_window.devicePixelRatioF();
    QTransform scale;
    scale.scale(ratio, ratio);
    const QRegion region(scale.map(m_shape).toFillPolygon().toPolygon());
    std::vector<XRectangle> rectangles;
    for (const QRect& r : region)
        rectangles.push_back({short(r.x()), short(r.y()), static_cast<unsigned short>(r.width()),
            static_cast<unsigned short>(r.height())});
    Display* display = m_display.get();
    const Window id = m_window.winId();
    X11ErrorTrap trap(display);
    XShapeCombineRectangles(
        display, id, ShapeInput, 0, 0, rectangles.data(), int(rectangles.size()), ShapeSet, Unsorted);
    // No input region at all: the pointer passes through to the window beneath.
    if (m_ignoresMouse)
        XShapeCombineRectangles(display, id, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    // Without a compositor transparent pixels are black: only the shape may be drawn at all.
    if (translucent())
        XShapeCombineMask(display, id, ShapeBounding, 0, 0, None, ShapeSet);
    else
        XShapeCombineRectangles(
            display, id, ShapeBounding, 0, 0, rectangles.data(), int(rectangles.size()), ShapeSet, Unsorted);
    trap.sync();
}

void X11PanelWindow::setIgnoresMouse(bool ignores)
{
    if (ignores == m_ignoresMouse)
        return;
    m_ignoresMouse = ignores;
    applyShape();
}

bool X11PanelWindow::translucent() const
{
    return m_backdrop.capability() != WindowBackdrop::Capability::opaque;
}

void X11PanelWindow::setAllowsKey(bool allows)
{
    m_allowsKey = allows;
}

bool X11PanelWindow::isKey() const
{
    const QWindow* handle = m_window.windowHandle();
    return handle && QGuiApplication::focusWindow() == handle;
}

void X11PanelWindow::makeKey()
{
    if (!m_allowsKey || !m_window.isVisible() || isKey() || !m_display.isOpen())
        return;
    int revert = 0;
    Window focus = 0;
    XGetInputFocus(m_display.get(), &focus, &revert);
    if (focus != Window(m_window.winId()))
        m_previousFocus = focus;
    m_window.activateWindow();
}

void X11PanelWindow::resignKey()
{
    if (!isKey() || !m_display.isOpen())
        return;
    Display* display = m_display.get();
    X11ErrorTrap trap(display);
    // The window that had the keyboard may be gone; the pointer's window gets it then.
    XSetInputFocus(
        display, m_previousFocus > PointerRoot ? m_previousFocus : PointerRoot, RevertToPointerRoot, CurrentTime);
    if (trap.sync() != 0)
        XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XFlush(display);
    m_previousFocus = 0;
}

bool X11PanelWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::Resize && m_content)
        m_content->setGeometry(m_window.rect());
    if (watched == &m_window && event->type() == QEvent::Show)
        applyShape();
    // A click gives an allowed panel the keyboard, as a click on a key-capable panel does.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == m_content && press)
        makeKey();
    return QObject::eventFilter(watched, event);
}

} // namespace platform
