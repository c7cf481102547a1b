#include "ViewKit/Task.h"

#include <QTimer>
#include <vector>

namespace viewkit {

void DelayedStep::cancel()
{
    if (timer_) {
        timer_->reset();
    }
}

DelayedStep runAfter(int milliseconds, std::function<void()> step, QObject* context)
{
    DelayedStep handle;
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    handle.timer_ = std::make_shared<std::unique_ptr<QObject>>();
    // The timer only holds a weak handle: it must not keep itself alive.
    std::weak_ptr<std::unique_ptr<QObject>> slot = handle.timer_;
    QObject::connect(timer.get(), &QTimer::timeout, context ? context : timer.get(), [slot, step = std::move(step)] {
        const auto owner = slot.lock();
        if (!owner || !*owner) {
            return;
        }
        // Free the timer after this call returns; the step may schedule again.
        (*owner).release()->deleteLater();
        step();
    });
    timer->start(std::max(0, milliseconds));
    *handle.timer_ = std::move(timer);
    return handle;
}

struct Task::State {
    bool cancelled = false;
    std::vector<DelayedStep> sleeps;
};

Task::Task()
    : state_(std::make_shared<State>())
{
}

bool Task::isCancelled() const
{
    return state_->cancelled;
}

void Task::cancel() const
{
    state_->cancelled = true;
    for (auto& step : state_->sleeps) {
        step.cancel();
    }
    state_->sleeps.clear();
}

void Task::sleep(int milliseconds, std::function<void()> then) const
{
    if (state_->cancelled) {
        return;
    }
    std::erase_if(state_->sleeps, [](const DelayedStep& s) { return !s.isPending(); });
    std::weak_ptr<State> weak = state_;
    state_->sleeps.push_back(runAfter(milliseconds, [weak, then = std::move(then)] {
        if (const auto s = weak.lock(); s && !s->cancelled) {
            then();
        }
    }));
}

} // namespace viewkit
