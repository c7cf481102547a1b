#include "Platform/Linux/X11PanelWindow.h"

#include "Platform/Linux/QtX11.h"
#include "Platform/WindowBackdrop.h"

#include <QAbstractNativeEventFilter>
#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
// Xlib's name of the event hides Qt's.
#undef Expose

#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The last child a panel paints, over its content and drawing nothing itself: asked to paint a
// region, the content has been drawn there into the window's backing store, and not shown yet.
class PaintedArea final : public QWidget {
public:
    PaintedArea(QWidget& window, std::function<void(const QRegion&)> painted)
        : QWidget(&window)
        , m_painted(std::move(painted))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override { m_painted(event->region()); }

private:
    std::function<void(const QRegion&)> m_painted;
};

// Rectangles of a QRegion or of a list, for X.
template <class Rectangles>
std::vector<XRectangle> panelRectangles(const Rectangles& rects)
{
    std::vector<XRectangle> rectangles;
    for (const QRect& r : rects)
        rectangles.push_back({short(r.x()), short(r.y()), static_cast<unsigned short>(r.width()),
            static_cast<unsigned short>(r.height())});
    return rectangles;
}

_XDisplay* qtConnection()
{
    const auto* x11 = qtX11();
    return x11 ? x11->display() : nullptr;
}

} // namespace

// Where the server has the window, asked over Qt's own connection without waiting: a question
// gets the answer that is in, and a change of the window that Qt hears makes it out of date.
class X11PanelWindow::ServerWatch final : public QAbstractNativeEventFilter {
public:
    explicit ServerWatch(xcb_connection_t* connection)
        : m_connection(connection)
    {
        qGuiApp->installNativeEventFilter(this);
    }
    ~ServerWatch() override { forget(); }

    // In the server's pixels; none until the server's answer is in.
    std::optional<QRect> frame(xcb_window_t window)
    {
        if (window != m_window) {
            forget();
            m_window = window;
        }
        if (!m_frame)
            m_frame = answer();
        const std::optional<QRect> frame = m_frame;
        // Inside another window its place also moves with that window's: nothing is kept then.
        if (m_reparented && frame)
            m_frame.reset();
        return frame;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & ~0x80;
        if (kind == XCB_CONFIGURE_NOTIFY
            && reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window == m_window) {
            forget(false);
        } else if (kind == XCB_REPARENT_NOTIFY
            && reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window == m_window) {
            m_reparented = true;
            forget(false);
        }
        return false;
    }

private:
    // Asks when nothing is asked yet, else takes the answer if it is in.
    std::optional<QRect> answer()
    {
        if (!m_asked) {
            m_asked = std::pair {xcb_get_geometry(m_connection, m_window).sequence,
                xcb_translate_coordinates(
                    m_connection, m_window, xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root, 0, 0)
                    .sequence};
            xcb_flush(m_connection);
        }
        // Answers come in order: once the second is in, so is the first.
        void* place = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (!xcb_poll_for_reply(m_connection, m_asked->second, &place, &error))
            return std::nullopt;
        std::free(error);
        error = nullptr;
        void* geometry = nullptr;
        xcb_poll_for_reply(m_connection, m_asked->first, &geometry, &error);
        std::free(error);
        m_asked.reset();
        std::optional<QRect> frame;
        if (geometry && place) {
            const auto* size = static_cast<const xcb_get_geometry_reply_t*>(geometry);
            const auto* at = static_cast<const xcb_translate_coordinates_reply_t*>(place);
            frame = QRect(at->dst_x, at->dst_y, size->width, size->height);
        }
        std::free(geometry);
        std::free(place);
        return frame;
    }

    // Drops the answer kept and any question out; `reparented` too unless told to keep it.
    void forget(bool all = true)
    {
        if (m_asked) {
            xcb_discard_reply(m_connection, m_asked->first);
            xcb_discard_reply(m_connection, m_asked->second);
            m_asked.reset();
        }
        m_frame.reset();
        if (all)
            m_reparented = false;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
    std::optional<QRect> m_frame;
    std::optional<std::pair<unsigned, unsigned>> m_asked;
    bool m_reparented = false;
};

X11PanelWindow::X11PanelWindow(WindowBackdrop& backdrop)
    : m_backdrop(backdrop)
    , m_qtDisplay(qtConnection())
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
    m_painted = new PaintedArea(m_window, [this](const QRegion& region) { drawn(region); });
    m_window.winId();
    m_window.windowHandle()->installEventFilter(this);
    connect(&m_backdrop, &WindowBackdrop::capabilityChanged, this, &X11PanelWindow::backdropChanged);
}

X11PanelWindow::~X11PanelWindow()
{
    resignKey();
    // The content belongs to whoever set it until taken; a content still here goes with the window.
}

void X11PanelWindow::setContent(QWidget* content)
{
    m_content = content;
    if (!content)
        return;
    content->setParent(&m_window);
    content->setGeometry(m_window.rect());
    content->show();
    m_painted->raise();
}

QWidget* X11PanelWindow::takeContent()
{
    QWidget* content = m_content;
    if (content) {
        content->hide();
        content->setParent(nullptr);
    }
    m_content = nullptr;
    return content;
}

void X11PanelWindow::setFrame(const QRect& frame)
{
    const QRect old = m_window.geometry();
    if (old == frame)
        return;
    m_window.setGeometry(frame);
    // Growing or shrinking about its centre, the window keeps its last frame where it was on the
    // screen (static gravity), and its shape with it, until the next frame is drawn.
    if (old.size() != frame.size() && m_drawing.size().isValid()) {
        m_drawingShift += (QPointF(old.topLeft() - frame.topLeft()) * m_window.devicePixelRatioF()).toPoint();
        applyBounding();
    }
}

QRect X11PanelWindow::frame() const
{
    return m_window.geometry();
}

std::optional<QRect> X11PanelWindow::serverFrame() const
{
    if (!m_window.isVisible())
        return std::nullopt;
    if (!m_serverWatch) {
        const auto* x11 = qtX11();
        if (!x11 || !x11->connection())
            return std::nullopt;
        m_serverWatch = std::make_unique<ServerWatch>(x11->connection());
    }
    const std::optional<QRect> server = m_serverWatch->frame(xcb_window_t(m_window.winId()));
    if (!server)
        return std::nullopt;
    const QRect frame = *server;
    const qreal ratio = m_window.devicePixelRatioF();
    return QRect(qRound(frame.x() / ratio), qRound(frame.y() / ratio), qRound(frame.width() / ratio),
        qRound(frame.height() / ratio));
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

QRegion X11PanelWindow::pixels(const QPainterPath& path) const
{
    const qreal ratio = m_window.devicePixelRatioF();
    QTransform scale;
    scale.scale(ratio, ratio);
    // Every subpath filled: an outline made of separate parts (a card and its buttons) keeps them all.
    QRegion region;
    for (const QPolygonF& part : scale.map(path).toFillPolygons())
        region += QRegion(part.toPolygon());
    return region;
}

void X11PanelWindow::applyShape()
{
    if (!m_qtDisplay)
        return;
    // An empty input region lets the pointer through to the window beneath everywhere.
    std::vector<XRectangle> input = panelRectangles(pixels(m_inputShape.value_or(m_shape)));
    XShapeCombineRectangles(
        m_qtDisplay, m_window.winId(), ShapeInput, 0, 0, input.data(), int(input.size()), ShapeSet, Unsorted);
    applyBounding();
    m_blur.update();
}

void X11PanelWindow::applyBounding()
{
    if (!m_qtDisplay)
        return;
    const Window id = m_window.winId();
    if (translucent()) {
        XShapeCombineMask(m_qtDisplay, id, ShapeBounding, 0, 0, None, ShapeSet);
    } else if (m_drawing.size().isValid()) {
        // Nothing shows outside the shape given, though the drawing reaches past it (a size that
        // springs beyond the frame before it settles).
        QRegion shown;
        shown.setRects(m_drawing.rectangles().data(), int(m_drawing.rectangles().size()));
        shown.translate(m_drawingShift);
        if (!m_shape.isEmpty())
            shown &= pixels(m_shape);
        std::vector<XRectangle> drawn = panelRectangles(shown);
        XShapeCombineRectangles(
            m_qtDisplay, id, ShapeBounding, 0, 0, drawn.data(), int(drawn.size()), ShapeSet, YXBanded);
    } else {
        // Nothing drawn yet: the outline it will draw.
        std::vector<XRectangle> planned = panelRectangles(pixels(m_shape));
        XShapeCombineRectangles(
            m_qtDisplay, id, ShapeBounding, 0, 0, planned.data(), int(planned.size()), ShapeSet, Unsorted);
    }
    XFlush(m_qtDisplay);
}

void X11PanelWindow::drawn(const QRegion& region)
{
    if (translucent())
        return;
    QBackingStore* store = m_window.backingStore();
    const auto* image = store ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
    // A window without an alpha channel keeps its outline.
    if (!image || !image->hasAlphaChannel())
        return;
    // The drawing kept in place as the window grew or shrank is replaced whole.
    if (!m_drawingShift.isNull()) {
        m_drawing.clear();
        m_drawingShift = {};
    }
    const qreal ratio = image->devicePixelRatio();
    const QRectF area = region.boundingRect();
    if (m_drawing.update(*image, QRectF(area.topLeft() * ratio, area.size() * ratio).toAlignedRect()))
        applyBounding();
}

void X11PanelWindow::backdropChanged()
{
    m_drawing.clear();
    m_drawingShift = {};
    // The last frame is still in the backing store: without a compositor the shape follows it at once.
    if (m_window.isVisible())
        drawn(QRegion(m_window.rect()));
    applyBounding();
}

void X11PanelWindow::setBlurBehind(bool blur)
{
    m_blur.setWanted(blur);
}

void X11PanelWindow::setInputShape(std::optional<QPainterPath> shape)
{
    if (shape == m_inputShape)
        return;
    m_inputShape = std::move(shape);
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
    const auto* x11 = qtX11();
    if (!m_allowsKey || !m_window.isVisible() || isKey() || !x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    // Asked before the panel takes the keyboard, over the same connection, so the answer names the
    // window that had it; the answer is taken when the keyboard is given back, long after.
    if (!m_focusAsked)
        m_focusAsked = xcb_get_input_focus(connection).sequence;
    // Qt's own activation waits for the server to answer; the panel asks for the keyboard itself,
    // and one not on the screen yet asks once it is.
    if (m_window.windowHandle()->isExposed())
        takeKeyboard(connection);
    else
        m_keyOnExpose = true;
    xcb_flush(connection);
}

void X11PanelWindow::takeKeyboard(xcb_connection_t* connection)
{
    m_keyOnExpose = false;
    // Refused only when the window has just left the screen: then it needs the keyboard no more.
    xcb_discard_reply(connection,
        xcb_set_input_focus_checked(
            connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(m_window.winId()), XCB_CURRENT_TIME)
            .sequence);
}

void X11PanelWindow::resignKey()
{
    m_keyOnExpose = false;
    const auto* x11 = qtX11();
    if (!isKey() || !x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t previous = takeFocusAnswer(connection);
    // The window that had the keyboard may be gone by now: the pointer's window has it first, and
    // keeps it when giving it back fails. Neither waits for the server.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
    if (previous > XCB_INPUT_FOCUS_POINTER_ROOT && previous != xcb_window_t(m_window.winId()))
        xcb_discard_reply(connection,
            xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_POINTER_ROOT, previous, XCB_CURRENT_TIME).sequence);
    xcb_flush(connection);
}

xcb_window_t X11PanelWindow::takeFocusAnswer(xcb_connection_t* connection)
{
    if (!m_focusAsked)
        return XCB_NONE;
    const unsigned asked = *std::exchange(m_focusAsked, std::nullopt);
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    // An answer not in yet is not waited for: the pointer's window gets the keyboard then.
    if (!xcb_poll_for_reply(connection, asked, &reply, &error)) {
        xcb_discard_reply(connection, asked);
        return XCB_NONE;
    }
    const xcb_window_t focus = reply ? static_cast<xcb_get_input_focus_reply_t*>(reply)->focus : XCB_NONE;
    std::free(reply);
    std::free(error);
    return focus;
}

bool X11PanelWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::Resize) {
        if (m_content)
            m_content->setGeometry(m_window.rect());
        m_painted->setGeometry(m_window.rect());
    }
    if (watched == &m_window && event->type() == QEvent::Show && m_qtDisplay) {
        XSetWindowAttributes attributes {};
        attributes.bit_gravity = StaticGravity;
        XChangeWindowAttributes(m_qtDisplay, m_window.winId(), CWBitGravity, &attributes);
        applyShape();
    }
    if (watched == m_window.windowHandle() && event->type() == QEvent::Expose && m_keyOnExpose
        && m_window.windowHandle()->isExposed()) {
        if (const auto* x11 = qtX11(); x11 && x11->connection()) {
            takeKeyboard(x11->connection());
            xcb_flush(x11->connection());
        }
    }
    // A click anywhere in it, a field's included, gives an allowed panel the keyboard, as a click on a
    // key-capable panel does. The window sees each press before the widget under the pointer.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == m_window.windowHandle() && press)
        makeKey();
    return QObject::eventFilter(watched, event);
}

} // namespace platform
