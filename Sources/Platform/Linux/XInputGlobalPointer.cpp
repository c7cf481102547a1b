#include "Platform/Linux/XInputGlobalPointer.h"

#include "Platform/BackgroundPool.h"
#include "Platform/WhenReady.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace platform {

namespace {

Qt::MouseButton qtButton(int detail)
{
    switch (detail) {
    case 1: return Qt::LeftButton;
    case 2: return Qt::MiddleButton;
    case 3: return Qt::RightButton;
    case 8: return Qt::BackButton;
    case 9: return Qt::ForwardButton;
    default: return Qt::NoButton; // 4 to 7 are wheel steps
    }
}

// The server's pixels in the coordinates Qt gives its screens and windows: each screen keeps its
// origin and divides the distance from it by its scale.
QPoint fromDevicePixels(QPoint device)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        const double ratio = screen->devicePixelRatio();
        const QPoint offset = device - logical.topLeft();
        if (QRect(logical.topLeft(), logical.size() * ratio).contains(device))
            return logical.topLeft() + QPoint(int(std::floor(offset.x() / ratio)), int(std::floor(offset.y() / ratio)));
    }
    return device;
}

// How long a position is kept without raw motion: what a warp may go unseen for. An answer that
// expires and comes back the same is kept twice as long, up to the longest: a pointer at rest is
// asked about every few seconds rather than every second.
constexpr int firstKeptMs = 1000;
constexpr int longestKeptMs = 4000;

} // namespace

struct XInputGlobalPointer::Opening {
    std::shared_ptr<X11Display> display;
    std::optional<XInputRawEvents> input;
    // The position in device pixels, asked with raw motion selected.
    std::optional<QPoint> position;
};

XInputGlobalPointer::XInputGlobalPointer(const QByteArray& displayName, QObject* parent)
    : GlobalPointer(parent)
{
    whenReady(QtConcurrent::run(backgroundPool(),
                  [displayName] {
                      Opening opening {std::make_shared<X11Display>(displayName), std::nullopt, std::nullopt};
                      Display* display = opening.display->get();
                      if (!display)
                          return opening;
                      const XInputRawEvents& input = opening.input.emplace(display);
                      // Selected before the question: every move the answer does not hold yet arrives as an event.
                      input.select({XI_RawMotion});
                      if (const auto pointer = query(display))
                          opening.position = pointer->first;
                      return opening;
                  }),
        this, [this](const Opening& opening) { opened(opening); });
}

void XInputGlobalPointer::opened(const Opening& opening)
{
    if (!opening.input)
        return;
    m_connection = std::make_unique<X11Connection>(opening.display, this);
    m_input = opening.input;
    m_connection->setEventHandler([this](XEvent& event) {
        m_input->read(event, [this](int type, int detail) {
            if (type == XI_RawButtonPress && m_watching) {
                if (const Qt::MouseButton button = qtButton(detail); button != Qt::NoButton) {
                    // Raw events carry no position: it is asked now, whatever position is kept.
                    const auto pointer = query();
                    emit pressed(button, pointer ? fromDevicePixels(pointer->first) : QPoint());
                }
            } else if (type == XI_RawMotion) {
                // The kept position is out of date; further motion is of no interest until it is asked.
                m_position.reset();
                if (m_motionSelected)
                    selectRawEvents(false);
            }
        });
    });
    if (!m_input->isAvailable()) {
        m_watching = false;
        return;
    }
    keep(opening.position);
    // Watching may have been asked for before the connection was in.
    selectRawEvents(true);
}

std::optional<std::pair<QPoint, unsigned>> XInputGlobalPointer::query(Display* display)
{
    Window root = 0;
    Window child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask))
        return std::nullopt;
    return std::pair {QPoint(rootX, rootY), mask};
}

std::optional<std::pair<QPoint, unsigned>> XInputGlobalPointer::query() const
{
    if (!m_connection)
        return std::nullopt;
    return query(m_connection->display());
}

Qt::MouseButtons XInputGlobalPointer::buttons() const
{
    const auto pointer = query();
    if (!pointer)
        return Qt::NoButton;
    Qt::MouseButtons held;
    held.setFlag(Qt::LeftButton, pointer->second & Button1Mask);
    held.setFlag(Qt::MiddleButton, pointer->second & Button2Mask);
    held.setFlag(Qt::RightButton, pointer->second & Button3Mask);
    return held;
}

QPoint XInputGlobalPointer::position() const
{
    if (!m_connection)
        return QPoint();
    if (!m_input->isAvailable()) {
        const auto pointer = query();
        return pointer ? fromDevicePixels(pointer->first) : QPoint();
    }
    // The connection's socket notifier hands over each motion as it arrives: a kept answer costs
    // no call to the server, nor a look at the socket.
    if (m_position && !m_positionExpiry.hasExpired())
        return *m_position;
    // Selected before the question: every move the answer does not hold yet arrives as an event.
    if (!m_motionSelected)
        selectRawEvents(true);
    const auto pointer = query();
    keep(pointer ? std::optional(pointer->first) : std::nullopt);
    return m_position.value_or(QPoint());
}

void XInputGlobalPointer::keep(std::optional<QPoint> position) const
{
    // Kept in Qt's coordinates: the screens are looked at once per answer, not at every read.
    const std::optional<QPoint> kept = position ? std::optional(fromDevicePixels(*position)) : std::nullopt;
    // Motion clears the kept answer, so an equal one means the last one only expired.
    m_keptMs = kept && kept == m_position ? std::min(2 * m_keptMs, longestKeptMs) : firstKeptMs;
    m_position = kept;
    m_positionExpiry.setRemainingTime(m_keptMs, Qt::CoarseTimer);
}

void XInputGlobalPointer::setWatching(bool watching)
{
    if (watching == m_watching || (m_input && !m_input->isAvailable()))
        return;
    m_watching = watching;
    if (m_input)
        selectRawEvents(m_motionSelected);
}

void XInputGlobalPointer::selectRawEvents(bool motion) const
{
    m_motionSelected = motion;
    std::vector<int> types;
    if (m_watching)
        types.push_back(XI_RawButtonPress);
    if (motion)
        types.push_back(XI_RawMotion);
    m_input->select(types);
}

} // namespace platform
