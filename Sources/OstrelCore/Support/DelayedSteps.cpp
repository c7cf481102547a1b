#include "OstrelCore/Support/DelayedSteps.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

double guarded(double seconds)
{
    return std::isfinite(seconds) ? std::clamp(seconds, 0.0, 86400.0) : 0.0;
}

} // namespace

void DelayedSteps::Handle::cancel()
{
    if (m_state)
        *m_state = false;
}

bool DelayedSteps::Handle::isPending() const
{
    return m_state && *m_state;
}

DelayedSteps::Handle DelayedSteps::pending()
{
    Handle handle;
    handle.m_state = std::make_shared<bool>(true);
    return handle;
}

bool DelayedSteps::take(const Handle& handle)
{
    if (!handle.isPending())
        return false;
    *handle.m_state = false;
    return true;
}

DelayedSteps::Handle QtDelayedSteps::after(double seconds, std::function<void()> step)
{
    Handle handle = pending();
    QTimer::singleShot(
        int(std::lround(guarded(seconds) * 1000)), Qt::PreciseTimer, &m_context, [handle, step = std::move(step)] {
            if (take(handle))
                step();
        });
    return handle;
}

DelayedSteps::Handle ManualDelayedSteps::after(double seconds, std::function<void()> step)
{
    Handle handle = pending();
    m_steps.emplace(std::pair {m_now + guarded(seconds), m_order++}, Entry {handle, std::move(step)});
    return handle;
}

void ManualDelayedSteps::advance(double seconds)
{
    const double end = m_now + guarded(seconds);
    // A step may schedule more; those that fall due before `end` run too.
    while (!m_steps.empty() && m_steps.begin()->first.first <= end) {
        auto first = m_steps.begin();
        m_now = std::max(m_now, first->first.first);
        Entry entry = std::move(first->second);
        m_steps.erase(first);
        if (take(entry.handle))
            entry.step();
    }
    m_now = end;
}

int ManualDelayedSteps::pendingCount() const
{
    return int(std::count_if(
        m_steps.begin(), m_steps.end(), [](const auto& entry) { return entry.second.handle.isPending(); }));
}

} // namespace ostrel
