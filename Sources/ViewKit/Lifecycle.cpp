#include "ViewKit/Lifecycle.h"

#include "ViewKit/Element.h"

#include <utility>
#include <vector>

namespace viewkit {

Lifecycle::~Lifecycle()
{
    for (auto& [identity, running] : tasks_) {
        running.task.cancel();
    }
    for (auto& [identity, shown] : shown_) {
        if (shown.disappear) {
            shown.disappear();
        }
    }
}

void Lifecycle::update(const Element& root)
{
    std::vector<std::function<void()>> actions;
    std::map<QString, Shown> shown;
    std::map<QString, std::shared_ptr<const void>> watched;
    std::map<QString, Running> tasks;
    root.visit(Element::holdsLifecycleHandlers, [&](const Element& e) {
        const Interaction& i = e.info->interaction;
        const QString& id = e.identity();
        if (i.appear || i.disappear) {
            if (!shown_.contains(id) && i.appear) {
                actions.push_back(i.appear);
            }
            shown[id] = Shown {i.disappear};
        }
        if (i.change) {
            const auto previous = watched_.find(id);
            if (previous != watched_.end() && !i.change->equal(previous->second.get(), i.change->value.get())) {
                actions.push_back(
                    [change = *i.change, old = previous->second] { change.action(old.get(), change.value.get()); });
            }
            watched[id] = i.change->value;
        }
        if (i.task && !paused_) {
            const auto& [key, work] = *i.task;
            const auto running = tasks_.find(id);
            if (running != tasks_.end() && running->second.key == key) {
                tasks[id] = running->second;
            } else {
                Task task;
                tasks[id] = Running {key, task};
                actions.push_back([work, task] { work(task); });
            }
        }
    });
    // Views that went away (or whose task key changed) stop before new ones start.
    for (auto& [id, running] : tasks_) {
        const auto kept = tasks.find(id);
        if (kept == tasks.end() || kept->second.key != running.key) {
            running.task.cancel();
        }
    }
    std::vector<std::function<void()>> gone;
    for (auto& [id, s] : shown_) {
        if (!shown.contains(id) && s.disappear) {
            gone.push_back(s.disappear);
        }
    }
    shown_ = std::move(shown);
    watched_ = std::move(watched);
    tasks_ = std::move(tasks);
    for (const auto& action : gone) {
        action();
    }
    for (const auto& action : actions) {
        action();
    }
}

void Lifecycle::pauseTasks()
{
    paused_ = true;
    for (auto& [id, running] : tasks_) {
        running.task.cancel();
    }
    tasks_.clear();
}

void Lifecycle::resumeTasks(const Element& root)
{
    if (std::exchange(paused_, false)) {
        update(root);
    }
}

} // namespace viewkit
