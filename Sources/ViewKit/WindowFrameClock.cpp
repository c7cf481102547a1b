#include "ViewKit/WindowFrameClock.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace viewkit {

namespace {
constexpr double frameInterval = 1.0 / 60;
// How long a window takes at most to deliver an update request on a display without vsync.
constexpr double updateDelay = 0.005;
} // namespace

WindowFrameClock::WindowFrameClock(QWidget* widget)
    : widget_(widget)
    , started_(QDateTime::currentDateTimeUtc())
{
    elapsed_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &WindowFrameClock::askWindow);
}

WindowFrameClock::~WindowFrameClock()
{
    if (window_) {
        window_->removeEventFilter(this);
    }
}

double WindowFrameClock::now() const
{
    return double(elapsed_.nsecsElapsed()) / 1e9;
}

QDateTime WindowFrameClock::date(double time) const
{
    return started_.addMSecs(qint64(time * 1000));
}

void WindowFrameClock::requestFrame(double time)
{
    requested_ = time;
    // Asked early enough for the update to come at the time asked, and no earlier: a frame that
    // came sooner would draw before its time and ask again.
    const double wait = time - now() - updateDelay;
    if (wait > 0) {
        asked_ = false;
        timer_.start(int(std::ceil(wait * 1000)));
    } else {
        timer_.stop();
        askWindow();
    }
}

void WindowFrameClock::cancel()
{
    requested_.reset();
    asked_ = false;
    timer_.stop();
}

void WindowFrameClock::askWindow()
{
    if (!requested_) {
        return;
    }
    QWindow* window = widget_ && widget_->isVisible() ? widget_->window()->windowHandle() : nullptr;
    if (!window) {
        // Not on screen: frames still come, at the display's usual pace.
        asked_ = false;
        timer_.start(int(std::ceil(std::max(frameInterval, *requested_ - now()) * 1000)));
        return;
    }
    if (window != window_) {
        if (window_) {
            window_->removeEventFilter(this);
        }
        window_ = window;
        window->installEventFilter(this);
    }
    asked_ = true;
    window->requestUpdate();
}

bool WindowFrameClock::eventFilter(QObject* watched, QEvent* event)
{
    // Before the window repaints: the frame moves the views, and the same repaint shows it.
    if (watched == window_ && event->type() == QEvent::UpdateRequest && asked_ && requested_) {
        asked_ = false;
        const double due = *requested_;
        // An update another repaint asked for came first: the frame waits for its time.
        if (now() + updateDelay < due) {
            requestFrame(due);
            return QObject::eventFilter(watched, event);
        }
        requested_.reset();
        // Drawn for the time asked, which the display shows it at.
        fire(std::max(now(), due));
        // The frame has asked the widget to repaint what it changed; passed on, the window's
        // update request would repaint the whole window.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace viewkit
