#include "Ostrel/Infrastructure/FileSystem/FolderWatcher.h"

#include <mutex>

namespace ostrel {

// The folder events while the watcher lives: a placing under way ends before the watcher does.
struct FolderWatcher::Placer::Events {
    explicit Events(platform::FolderEvents& watched)
        : events(&watched)
    {
    }

    std::mutex lock;
    platform::FolderEvents* events;
};

FolderWatcher::Placer::Placer(std::shared_ptr<Events> events, std::weak_ptr<const Change> onChange)
    : m_events(std::move(events))
    , m_onChange(std::move(onChange))
{
}

std::shared_ptr<platform::FolderWatch> FolderWatcher::Placer::place(const QStringList& folders) const
{
    const std::lock_guard held(m_events->lock);
    if (folders.isEmpty() || !m_events->events)
        return nullptr;
    return m_events->events->watch(folders, [onChange = m_onChange](const QList<platform::FolderEvent>& events) {
        if (const std::shared_ptr<const Change> live = onChange.lock())
            (*live)(events);
    });
}

FolderWatcher::FolderWatcher(platform::FolderEvents& events, Change onChange)
    : m_events(std::make_shared<Placer::Events>(events))
    , m_onChange(std::make_shared<const Change>(std::move(onChange)))
{
}

FolderWatcher::~FolderWatcher()
{
    const std::lock_guard held(m_events->lock);
    m_events->events = nullptr;
}

void FolderWatcher::adopt(std::shared_ptr<platform::FolderWatch> placed)
{
    m_watch = std::move(placed);
}

} // namespace ostrel
