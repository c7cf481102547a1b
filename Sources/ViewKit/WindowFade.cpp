#include "ViewKit/WindowFade.h"

#include <algorithm>

namespace viewkit {

WindowFade::WindowFade(QWidget* window, std::shared_ptr<FrameClock> clock)
    : window_(window)
    , clock_(std::move(clock))
{
    clock_->setFrameHandler([this](double time) { step(time); });
}

WindowFade::~WindowFade()
{
    clock_->cancel();
    clock_->setFrameHandler(nullptr);
}

void WindowFade::fade(double to, std::optional<Animation> animation)
{
    if (!window_) {
        return;
    }
    from_ = window_->windowOpacity();
    to_ = std::clamp(to, 0.0, 1.0);
    start_ = clock_->now();
    animation_ = animation;
    step(start_);
}

void WindowFade::step(double time)
{
    if (!window_) {
        clock_->cancel();
        return;
    }
    const double elapsed = time - start_;
    // Springs may overshoot; a window's opacity cannot.
    const double p = animation_ ? animation_->progress(elapsed) : 1;
    window_->setWindowOpacity(std::clamp(from_ + (to_ - from_) * p, 0.0, 1.0));
    if (!animation_ || animation_->isFinished(elapsed)) {
        window_->setWindowOpacity(to_);
        clock_->cancel();
        emit finished();
        return;
    }
    clock_->requestFrame(time + 1.0 / 60);
}

} // namespace viewkit
