#pragma once

#include "ViewKit/Task.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace viewkit {

class Element;

// Runs the appear, disappear, change and task handlers of a laid-out tree, comparing it
// with the previous one by view identity. Handlers run after the pass, so that they may
// change state (which schedules the next update) while the tree stays valid.
class Lifecycle {
public:
    Lifecycle() = default;
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;
    // Everything still shown disappears with the host.
    ~Lifecycle();

    void update(const Element& root);
    // Cancels every running task and starts none until `resumeTasks`: work for a view that
    // is not on screen is wasted.
    void pauseTasks();
    // Starts the tasks of `root` again, each as if its view had just appeared.
    void resumeTasks(const Element& root);

private:
    struct Shown {
        std::function<void()> disappear;
    };
    struct Running {
        QString key;
        Task task;
    };
    std::map<QString, Shown> shown_;
    std::map<QString, std::shared_ptr<const void>> watched_;
    std::map<QString, Running> tasks_;
    bool paused_ = false;
};

} // namespace viewkit
