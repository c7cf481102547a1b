#include "ViewKit/WindowFrameClock.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <utility>

namespace viewkit {

namespace {
constexpr double frameInterval = 1.0 / 60;
} // namespace

WindowFrameClock::WindowFrameClock(QWidget* widget)
    : widget_(widget)
    , started_(QDateTime::currentDateTimeUtc())
{
    elapsed_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &WindowFrameClock::deliver);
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
    asked_ = false;
    // A frame due later is delivered by the timer itself, one wakeup per frame; one due now rides
    // the window's next update, with whatever else it repaints.
    const double wait = time - now();
    if (wait > 0) {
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

void WindowFrameClock::deliver()
{
    if (!requested_) {
        return;
    }
    const double due = *std::exchange(requested_, std::nullopt);
    asked_ = false;
    // The frame asks the widget to repaint what it changed, drawn at this turn of the event loop.
    fire(std::max(now(), due));
}

void WindowFrameClock::askWindow()
{
    QWindow* window = widget_ && widget_->isVisible() ? widget_->window()->windowHandle() : nullptr;
    if (!window) {
        // Not on screen: frames still come, at the display's usual pace.
        timer_.start(int(std::ceil(frameInterval * 1000)));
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
        deliver();
        // The frame has asked the widget to repaint what it changed; passed on, the window's
        // update request would repaint the whole window.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace viewkit
