#include "Ostrel/Infrastructure/FileSystem/FolderWatcher.h"

namespace ostrel {

FolderWatcher::Placer::Placer(platform::FolderEvents& events, std::weak_ptr<const Change> onChange)
    : m_events(&events)
    , m_onChange(std::move(onChange))
{
}

std::shared_ptr<platform::FolderWatch> FolderWatcher::Placer::place(const QStringList& folders) const
{
    if (folders.isEmpty())
        return nullptr;
    return m_events->watch(folders, [onChange = m_onChange](const QList<platform::FolderEvent>& events) {
        if (const std::shared_ptr<const Change> live = onChange.lock())
            (*live)(events);
    });
}

FolderWatcher::FolderWatcher(platform::FolderEvents& events, Change onChange)
    : m_events(events)
    , m_onChange(std::make_shared<const Change>(std::move(onChange)))
{
}

void FolderWatcher::adopt(std::shared_ptr<platform::FolderWatch> placed)
{
    m_watch = std::move(placed);
}

} // namespace ostrel
