#include "ViewKit/WindowFrameClock.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace viewkit {

namespace {
constexpr double frameInterval = 1.0 / 60;
} // namespace

WindowFrameClock::WindowFrameClock(QWidget* widget)
    : widget_(widget)
    , wait_([this] { deliver(); })
{
}

WindowFrameClock::~WindowFrameClock()
{
    if (window_) {
        window_->removeEventFilter(this);
    }
}

double WindowFrameClock::now() const
{
    return FrameBeat::shared().now();
}

QDateTime WindowFrameClock::date(double time) const
{
    return FrameBeat::shared().date(time);
}

void WindowFrameClock::requestFrame(double time)
{
    requested_ = time;
    asked_ = false;
    // A frame due later is delivered by the beat, with every other frame due then; one due now
    // rides the window's next update, with whatever else it repaints.
    if (time > now()) {
        wait_.at(time);
    } else {
        wait_.cancel();
        askWindow();
    }
}

void WindowFrameClock::cancel()
{
    requested_.reset();
    asked_ = false;
    wait_.cancel();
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
        wait_.at(FrameBeat::nextGridPoint(now(), frameInterval));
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
