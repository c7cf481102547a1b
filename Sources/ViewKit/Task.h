#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace viewkit {

// A step run later on the main thread that can be called off; cancelling (or dropping the
// last handle) stops it before it runs.
class DelayedStep {
public:
    DelayedStep() = default;
    bool isPending() const { return timer_ && *timer_; }
    void cancel();

private:
    friend DelayedStep runAfter(int milliseconds, std::function<void()> step, QObject* context);
    std::shared_ptr<std::unique_ptr<QObject>> timer_;
};

// Runs `step` after `milliseconds` on the event loop (as long as `context` lives).
[[nodiscard]] DelayedStep runAfter(int milliseconds, std::function<void()> step, QObject* context = nullptr);

// Work tied to a view's lifetime: started when the view appears, cancelled when it
// disappears or its key changes. While its hosting view is hidden (a closed window) it is
// cancelled too, and a new one starts when the host shows again. Steps continue through
// `sleep`, which never resumes a cancelled task.
class Task {
public:
    Task();
    bool isCancelled() const;
    void cancel() const;
    // Continues with `then` after `milliseconds`, unless the task is cancelled first.
    void sleep(int milliseconds, std::function<void()> then) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace viewkit
