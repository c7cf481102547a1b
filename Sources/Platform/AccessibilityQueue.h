#pragma once

#include "Platform/MainThread.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>

namespace platform {

class Accessibility;

// The accessibility service on a thread of its own. A question to other applications' elements
// is a series of requests to them, each of which may wait up to a second on one that hangs; asked
// through the queue, questions run there one after another, and each answer comes back on the main
// thread in the order asked, so the event loop never waits on another application. Answers still
// on their way when the queue goes are dropped.
class AccessibilityQueue {
public:
    // `service` is called on the queue's thread, first as the queue starts (a service made then
    // lives on that thread and follows the focus from the start); it must outlive the queue.
    explicit AccessibilityQueue(std::function<Accessibility&()> service);
    ~AccessibilityQueue();
    AccessibilityQueue(const AccessibilityQueue&) = delete;
    AccessibilityQueue& operator=(const AccessibilityQueue&) = delete;

    // Runs `question(service)` on the queue's thread and hands its result to `answered` on the
    // main thread.
    template <typename Question, typename Answered>
    void ask(Question question, Answered answered)
    {
        using Answer = std::invoke_result_t<Question&, Accessibility&>;
        run([question = std::move(question), answered = std::move(answered), alive = std::weak_ptr(m_alive)](
                Accessibility& service) mutable {
            onMainThread(alive, [answered, answer = Answer(question(service))]() mutable { answered(answer); });
        });
    }

private:
    void run(std::function<void(Accessibility&)> job);

    std::function<Accessibility&()> m_service;
    // Expires first as the queue goes: no answer is delivered after that.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::atomic<bool> m_closing {false};
    QThread m_thread;
    // Lives on the queue's thread; each question is a call queued to it.
    QObject m_worker;
};

} // namespace platform
